// Fuzzes the built-in asset protocol over the program's own table: any
// request address is answered 200 with one of the three files and the
// window origin it was given; the table finds a key only when it is stored
// under exactly those bytes; and any bytes given to the Brotli decoding
// loop decode or are refused, without a fault.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "embedded_assets.h"
#include "vitrine/asset_protocol.h"
#include "vitrine/assets.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fputs(what, stderr);
  std::fputc('\n', stderr);
  std::abort();
}

const vitrine::EmbeddedAssetTable& table() {
  static const vitrine::EmbeddedAssetTable laid_out = quorvane::lay_out_embedded_asset_table();
  return laid_out;
}

const vitrine::AssetSource& source() {
  static const std::unique_ptr<vitrine::AssetSource> made = vitrine::make_asset_source(table());
  return *made;
}

void check_answer(std::string_view address) {
  const vitrine::AssetResponse response = vitrine::answer_asset_request(source(), address, "null");
  if (response.status != 200) fail("a request was not answered with a file");
  bool known = false;
  for (const vitrine::AssetEntry& entry : table().files.slots)
    known = known || source().decompress_asset(entry.path) == response.body;
  if (!known) fail("the answer is not one of the table's files");
  bool origin = false;
  for (const auto& [name, value] : response.headers)
    origin = origin || (name == "Access-Control-Allow-Origin" && value == "null");
  if (!origin) fail("the answer does not carry the window origin");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  check_answer(input);
  check_answer("vitrine://localhost/" + std::string(input));

  const vitrine::AssetEntry* found = table().files.find(input);
  if (found != nullptr && found->path != input) fail("a key was found under other bytes");

  const auto decoded = vitrine::decompress_brotli(std::span<const std::uint8_t>(data, size));
  if (decoded && vitrine::decompress_brotli(std::span<const std::uint8_t>(data, size)) != decoded)
    fail("decoding is not repeatable");
  return 0;
}
