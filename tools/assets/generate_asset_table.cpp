// Compresses the built-in page into the program's asset table.
//
//   quorvane-asset-table-generator <page folder> <output .cpp>
//
// Writes a C++ source that defines the constants declared in
// desktop/src/embedded_asset_data.h: one Brotli stream per file, the hash key
// and the one displacement pair under which the paths land in slots 0, 1 and
// 2 in the order below, and the content-security hash of the page's script.
// The output depends only on the input files, so builds are reproducible.

#include <brotli/encode.h>
#include <glib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "vitrine/assets.h"
#include "vitrine/perfect_hash.h"

namespace {

struct PageFile {
  std::string_view name;      // in the page folder
  std::string_view path;      // the key in the table
  std::string_view variable;  // the name of its stream in the output
};

// Slot order: the index in this list is the slot the path must land in.
constexpr std::array<PageFile, 3> page_files = {{
    {"main.js", "/main.js", "main_js"},
    {"index.html", "/index.html", "index_html"},
    {"styles.css", "/styles.css", "styles_css"},
}};
constexpr std::size_t script_file = 0;

// Enough room that a layout is found for any three distinct paths: each
// (key, d1, d2) places three paths in the wanted order with chance 1/27.
constexpr std::uint32_t displacement_limit = 64;
constexpr std::uint64_t hash_key_tries = 1u << 20;
// The search starts at a key with bits in both halves rather than at 0, so
// that a reader that mixed up or dropped the hash key would miss the files.
constexpr std::uint64_t first_hash_key = 0x71756f7276616e65;  // "quorvane"

std::optional<std::string> read_file(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in || !bytes) return std::nullopt;
  return std::move(bytes).str();
}

// The smallest stream over the encoder's window sizes at its best quality.
std::optional<std::vector<std::uint8_t>> brotli_compress(const std::string& plain) {
  std::optional<std::vector<std::uint8_t>> best;
  for (int window = BROTLI_MIN_WINDOW_BITS; window <= BROTLI_MAX_WINDOW_BITS; ++window) {
    std::vector<std::uint8_t> stream(BrotliEncoderMaxCompressedSize(plain.size()));
    std::size_t size = stream.size();
    if (BrotliEncoderCompress(BROTLI_MAX_QUALITY, window, BROTLI_MODE_TEXT, plain.size(),
                              reinterpret_cast<const std::uint8_t*>(plain.data()), &size,
                              stream.data()) == BROTLI_FALSE)
      return std::nullopt;
    stream.resize(size);
    if (!best || stream.size() < best->size()) best = std::move(stream);
  }
  return best;
}

// "'sha256-" + Base64 of the SHA-256 digest + "'", with GLib's checksum and Base64.
std::string csp_sha256_source(const std::string& bytes) {
  g_autoptr(GChecksum) checksum = g_checksum_new(G_CHECKSUM_SHA256);
  g_checksum_update(checksum, reinterpret_cast<const guchar*>(bytes.data()), static_cast<gssize>(bytes.size()));
  std::array<guint8, 32> digest{};
  gsize digest_size = digest.size();
  g_checksum_get_digest(checksum, digest.data(), &digest_size);
  g_autofree gchar* base64 = g_base64_encode(digest.data(), digest_size);
  return "'sha256-" + std::string(base64) + "'";
}

struct Layout {
  std::uint64_t hash_key;
  vitrine::Displacement displacement;
};

std::optional<Layout> find_layout() {
  for (std::uint64_t key = first_hash_key; key < first_hash_key + hash_key_tries; ++key) {
    std::array<vitrine::PerfectHashParts, page_files.size()> parts{};
    for (std::size_t i = 0; i < page_files.size(); ++i) parts[i] = vitrine::perfect_hash_parts(key, page_files[i].path);
    // Zero in either number would leave part of the hash unused.
    for (std::uint32_t d1 = 1; d1 < displacement_limit; ++d1) {
      for (std::uint32_t d2 = 1; d2 < displacement_limit; ++d2) {
        const std::array<vitrine::Displacement, 1> pair = {{{d1, d2}}};
        bool ordered = true;
        for (std::size_t i = 0; i < page_files.size() && ordered; ++i)
          ordered = vitrine::perfect_hash_slot(parts[i], pair, page_files.size()) == i;
        if (ordered) return Layout{key, pair[0]};
      }
    }
  }
  return std::nullopt;
}

void write_bytes(std::ostringstream& out, const std::vector<std::uint8_t>& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i % 16 == 0) out << "\n   ";
    static constexpr std::string_view hex = "0123456789abcdef";
    out << " 0x" << hex[bytes[i] >> 4] << hex[bytes[i] & 15] << ',';
  }
  out << '\n';
}

int fail(const std::string& message) {
  std::fprintf(stderr, "quorvane-asset-table-generator: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return fail("usage: quorvane-asset-table-generator <page folder> <output .cpp>");
  const std::string folder = argv[1];
  const std::string output = argv[2];

  std::array<std::string, page_files.size()> plain;
  std::array<std::vector<std::uint8_t>, page_files.size()> streams;
  for (std::size_t i = 0; i < page_files.size(); ++i) {
    const std::string file = folder + "/" + std::string(page_files[i].name);
    auto bytes = read_file(file);
    if (!bytes) return fail("cannot read " + file);
    plain[i] = std::move(*bytes);
    auto stream = brotli_compress(plain[i]);
    if (!stream) return fail("cannot compress " + file);
    // The program decodes with the platform's decoder: check the stream with it.
    const auto decoded = vitrine::decompress_brotli(*stream);
    if (!decoded || std::string(decoded->begin(), decoded->end()) != plain[i])
      return fail("the stream of " + file + " does not decode to the file");
    streams[i] = std::move(*stream);
  }

  const std::string script_hash = csp_sha256_source(plain[script_file]);
  if (script_hash.size() != 53) return fail("unexpected script hash " + script_hash);

  const auto layout = find_layout();
  if (!layout) return fail("no hash key places the paths in their slots");

  std::ostringstream out;
  out << "// Generated by quorvane-asset-table-generator from the built-in page. Do not edit.\n"
      << "#include \"embedded_asset_data.h\"\n\n"
      << "namespace quorvane::generated {\n\nnamespace {\n";
  for (std::size_t i = 0; i < page_files.size(); ++i) {
    out << "// " << page_files[i].path << ": " << plain[i].size() << " bytes, " << streams[i].size()
        << " stored.\nconstexpr std::uint8_t " << page_files[i].variable << "[] = {";
    write_bytes(out, streams[i]);
    out << "};\n";
  }
  out << "}  // namespace\n\n"
      << "constinit const std::uint64_t asset_hash_key = 0x" << std::hex << layout->hash_key << std::dec << "ULL;\n"
      << "constinit const std::array<vitrine::Displacement, 1> asset_displacements = {{{" << layout->displacement.d1
      << "u, " << layout->displacement.d2 << "u}}};\n"
      << "constinit const std::array<vitrine::AssetEntry, 3> asset_slots = {{\n";
  for (const PageFile& file : page_files) out << "    {\"" << file.path << "\", " << file.variable << "},\n";
  out << "}};\n"
      << "constinit const std::array<vitrine::ScriptHash, 1> asset_common_hashes = {{\n"
      << "    {vitrine::ScriptHashKind::Script, \"" << script_hash << "\"},\n"
      << "}};\n\n}  // namespace quorvane::generated\n";

  std::ofstream file(output, std::ios::binary | std::ios::trunc);
  file << out.str();
  file.close();
  if (!file) return fail("cannot write " + output);
  return 0;
}
