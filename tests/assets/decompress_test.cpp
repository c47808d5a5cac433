// Decoding of stored Brotli streams, and lookups in a perfect-hash map.

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "vitrine/assets.h"
#include "vitrine/perfect_hash.h"

namespace {

// Compresses `plain` at quality 5 with the default window into a buffer sized by
// BrotliEncoderMaxCompressedSize, the encoder's bound for any input of that length, then trims it
// to what was written. A failed encode marks the test failed but does not stop it, and the buffer
// is still returned.
std::vector<std::uint8_t> compress(const std::string& plain) {
  std::vector<std::uint8_t> stream(BrotliEncoderMaxCompressedSize(plain.size()));
  // `size` goes in as the buffer's capacity and comes back through the pointer as the length of
  // the stream actually written.
  std::size_t size = stream.size();
  EXPECT_EQ(BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, plain.size(),
                                  reinterpret_cast<const std::uint8_t*>(plain.data()), &size, stream.data()),
            BROTLI_TRUE);
  stream.resize(size);
  return stream;
}

// Many buffers' worth in and out: text that compresses poorly and well.
std::string long_text() {
  std::string text;
  // A fixed seed makes every run build the same text, so a failure can be reproduced.
  std::uint32_t state = 12345;
  for (int i = 0; i < 200000; ++i) {
    // Unsigned 32-bit arithmetic wraps, so the step never overflows. The letter comes from bits 16
    // and above, taken modulo 26 into 'a'..'z'.
    state = state * 1103515245 + 12345;
    text.push_back(static_cast<char>('a' + (state >> 16) % 26));
    // The runs of 100 'x' are the part that compresses well. With i from 0 to 199999 there are
    // 3125 runs, so the text is 200000 + 312500 = 512500 bytes.
    if (i % 64 == 0) text += std::string(100, 'x');
  }
  return text;
}

TEST(DecompressBrotli, DecodesStreamsLongerThanItsBuffers) {
  const std::string plain = long_text();
  const std::vector<std::uint8_t> stream = compress(plain);
  // Guards the premise of the test: the compressed stream must exceed 3 × 4096 = 12288 bytes.
  ASSERT_GT(stream.size(), 4096u * 3);
  const auto decoded = vitrine::decompress_brotli(stream);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain);
}

TEST(DecompressBrotli, DecodesAnEmptyFile) {
  // A valid stream of empty input must decode to a present, empty vector. This keeps an empty file
  // apart from the absent result of a failure.
  const auto decoded = vitrine::decompress_brotli(compress(""));
  ASSERT_TRUE(decoded.has_value());
  EXPECT_TRUE(decoded->empty());
}

TEST(DecompressBrotli, CorruptStreamsGiveAbsent) {
  const std::vector<std::uint8_t> good = compress(long_text());
  std::vector<std::vector<std::uint8_t>> bad;
  // Unlike the output of compress(""), zero bytes are not a valid stream.
  bad.emplace_back();                                                                           // no stream at all
  bad.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));  // cut short
  bad.emplace_back(good.begin(), good.end() - 1);                                               // last byte missing
  bad.push_back(good);
  // A decoder that stops at the end marker and ignores leftover input would accept this case; it
  // must be refused.
  bad.back().push_back(0);  // a stray byte after the end
  bad.push_back(good);
  // The same text compresses to well over 32 bytes, so overwriting the first 32 stays in range.
  for (std::size_t i = 0; i < 32; ++i) bad.back()[i] = 0xff;  // a wrecked header
  bad.push_back({0xff, 0xff, 0xff, 0xff});
  for (std::size_t i = 0; i < bad.size(); ++i)
    EXPECT_FALSE(vitrine::decompress_brotli(bad[i]).has_value()) << "case " << i;
}

TEST(DecompressAsset, CorruptStoredStreamGivesAbsentAndDecodesAfreshEachCall) {
  static const std::array<std::uint8_t, 4> corrupt = {0xff, 0x00, 0x12, 0x34};
  const std::vector<std::uint8_t> good = compress("body {}\n");
  const std::array<vitrine::AssetEntry, 2> slots = {{{"/broken.js", corrupt}, {"/good.css", good}}};
  // With one pair {d1 = 1, d2 = 0}, the slot formula checked in SlotArithmeticWrapsInThirtyTwoBits
  // reduces to (f1 + f2) mod 2.
  const std::array<vitrine::Displacement, 1> pairs = {{{1, 0}}};
  // Find a key that separates the two paths, as the generator would.
  vitrine::EmbeddedAssetTable table{};
  table.files.displacements = pairs;
  table.files.slots = slots;
  // Tries hash keys from 1 upward until both paths find an entry. Because find compares the stored
  // path, both finds succeeding means the two paths fell into different slots.
  for (std::uint64_t key = 1;; ++key) {
    table.files.hash_key = key;
    if (table.files.find("/broken.js") != nullptr && table.files.find("/good.css") != nullptr) break;
  }
  const auto source = vitrine::make_asset_source(table);
  EXPECT_FALSE(source->decompress_asset("/broken.js").has_value());
  const auto first = source->decompress_asset("/good.css");
  const auto second = source->decompress_asset("/good.css");
  ASSERT_TRUE(first.has_value());
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(std::string(first->begin(), first->end()), "body {}\n");
  EXPECT_EQ(*first, *second);
  // Different buffers show each call decodes into new storage of its own rather than handing out a
  // shared cached result.
  EXPECT_NE(first->data(), second->data());  // each caller owns its own bytes
}

struct Named {
  std::string_view path;
  int value;
};

TEST(PerfectHashMap, WithoutDisplacementsOrSlotsEveryKeyIsAbsent) {
  static const std::array<Named, 1> slots = {{{"/a", 1}}};
  static const std::array<vitrine::Displacement, 1> pairs = {{{1, 1}}};
  // Between them, these three maps leave the displacement count, the slot count or both at zero.
  // find must still answer nullptr for every key, even the stored path "/a".
  const vitrine::PerfectHashMap<Named> empty{};
  const vitrine::PerfectHashMap<Named> no_pairs{.hash_key = 7, .displacements = {}, .slots = slots};
  const vitrine::PerfectHashMap<Named> no_slots{.hash_key = 7, .displacements = pairs, .slots = {}};
  for (std::string_view key : {"", "/a", "/"}) {
    EXPECT_EQ(empty.find(key), nullptr);
    EXPECT_EQ(no_pairs.find(key), nullptr);
    EXPECT_EQ(no_slots.find(key), nullptr);
  }
}

TEST(PerfectHashMap, SlotArithmeticWrapsInThirtyTwoBits) {
  // Worked in 64 bits and cut to 32, the sum must give the same slot.
  const std::array<vitrine::Displacement, 3> pairs = {{{0xffffffffu, 0xfffffff0u}, {3, 5}, {0x80000001u, 7}}};
  for (std::string_view key : {"/main.js", "/index.html", "/styles.css", "", "/x"}) {
    const vitrine::PerfectHashParts parts = vitrine::perfect_hash_parts(0x1234, key);
    // g picks the displacement pair, here g % 3.
    const vitrine::Displacement d = pairs[parts.g % pairs.size()];
    // The sum is widened to 64 bits so nothing is lost before the explicit mask below.
    const std::uint64_t wide = std::uint64_t{d.d2} + std::uint64_t{parts.f1} * d.d1 + parts.f2;
    // Masking before the modulus matters for counts like 3: 0x100000010 % 3 is 2, but 0x10 % 3 is
    // 1. Powers of two such as 2 cannot tell the difference.
    for (std::size_t slots : {1u, 2u, 3u, 7u, 1000u})
      EXPECT_EQ(vitrine::perfect_hash_slot(parts, pairs, slots), (wide & 0xffffffffu) % slots) << key;
  }
}

TEST(PerfectHashMap, KeyOfTheSameSlotButOtherBytesIsAbsent) {
  // With one slot every key lands there; only the stored one is present.
  static const std::array<Named, 1> slots = {{{"/index.html", 3}}};
  // With a single slot, d1 and d2 cannot change where any key lands.
  static const std::array<vitrine::Displacement, 1> pairs = {{{5, 9}}};
  const vitrine::PerfectHashMap<Named> map{.hash_key = 42, .displacements = pairs, .slots = slots};
  ASSERT_NE(map.find("/index.html"), nullptr);
  EXPECT_EQ(map.find("/index.html")->value, 3);
  // These near misses differ in case, length, trailing space, emptiness and leading slash. find
  // must compare the stored path's bytes, not trust the slot alone.
  for (std::string_view key : {"/index.htmL", "/index.htm", "/index.html ", "", "index.html"})
    EXPECT_EQ(map.find(key), nullptr) << key;
}

TEST(PerfectHashParts, SplitTheHashAsTheTableExpects) {
  // perfect_hash_parts(99, key) must match siphash128<1, 3> keyed with 0 and 99. g is the high 32
  // bits of the first word, f1 its low 32 bits, and f2 the low 32 bits of the second word; the
  // second word's high half is unused.
  const vitrine::SipHash128 h = vitrine::siphash128<1, 3>(0, 99, "/main.js");
  const vitrine::PerfectHashParts parts = vitrine::perfect_hash_parts(99, "/main.js");
  EXPECT_EQ(parts.g, static_cast<std::uint32_t>(h.first >> 32));
  EXPECT_EQ(parts.f1, static_cast<std::uint32_t>(h.first & 0xffffffffu));
  EXPECT_EQ(parts.f2, static_cast<std::uint32_t>(h.second & 0xffffffffu));
}

}  // namespace
