/*
 * Decompresses a whole Brotli stream into memory through the library's streaming decoder, feeding
 * the input in fixed-size chunks and collecting each round's output. The result is empty on any
 * decoder error, on a stream that ends early, or on bytes left after the stream's end.
 */
#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>

#include "vitrine/assets.h"

namespace vitrine {

namespace {

// Lets the decoder be held in a unique_ptr, so that every return, failures included, destroys the
// instance.
struct DecoderRelease {
  void operator()(BrotliDecoderState* state) const { BrotliDecoderDestroyInstance(state); }
};
using Decoder = std::unique_ptr<BrotliDecoderState, DecoderRelease>;

constexpr std::size_t buffer_size = 4096;

}  // namespace

std::optional<std::vector<std::uint8_t>> decompress_brotli(std::span<const std::uint8_t> stream) {
  const Decoder decoder(BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
  if (!decoder) return std::nullopt;

  std::vector<std::uint8_t> plain;
  // Only a starting capacity: the vector grows past it as output arrives.
  plain.reserve(stream.size());
  std::array<std::uint8_t, buffer_size> input{};
  std::array<std::uint8_t, buffer_size> output{};
  std::size_t fed = 0;

  std::size_t available_in = 0;
  const std::uint8_t* next_in = input.data();
  for (;;) {
    // Refills only once the decoder has taken all of the previous chunk; a 10000-byte stream goes
    // in as 4096, 4096 and 1808 bytes.
    if (available_in == 0 && fed < stream.size()) {
      const std::size_t chunk = std::min(buffer_size, stream.size() - fed);
      std::copy_n(stream.begin() + static_cast<std::ptrdiff_t>(fed), chunk, input.begin());
      fed += chunk;
      available_in = chunk;
      next_in = input.data();
    }
    std::size_t available_out = output.size();
    std::uint8_t* next_out = output.data();
    const BrotliDecoderResult result =
        BrotliDecoderDecompressStream(decoder.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
    plain.insert(plain.end(), output.data(), next_out);
    switch (result) {
      case BROTLI_DECODER_RESULT_SUCCESS:
        // Bytes after the end of the stream mean the data is not what was stored.
        if (available_in != 0 || fed != stream.size()) return std::nullopt;
        return plain;
      // A full output buffer is not an error: the loop appends it and calls again with the buffer
      // emptied.
      case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT: break;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:
        if (fed == stream.size()) return std::nullopt;  // truncated
        break;
      case BROTLI_DECODER_RESULT_ERROR: return std::nullopt;
    }
  }
}

}  // namespace vitrine
