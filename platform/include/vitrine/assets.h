#pragma once
// Assets the program carries, as the platform's asset protocol serves them.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "vitrine/perfect_hash.h"

namespace vitrine {

class App;

// One embedded file: its path with a leading "/" and its bytes as one Brotli stream.
struct AssetEntry {
  std::string_view path;
  std::span<const std::uint8_t> data;
};

enum class ScriptHashKind { Script, Style };

// A content-security source expression: "'sha256-" + Base64 digest + "'".
struct ScriptHash {
  ScriptHashKind kind;
  std::string_view source;
};

// The hashes of one page's own inline scripts and styles.
struct PageScriptHashes {
  std::string_view path;
  std::span<const ScriptHash> hashes;
};

// The built-in page's compressed files and their content-security hashes.
// Every part refers to constant data of the program: the table owns nothing,
// laying it out allocates nothing, and copying it copies a few words.
struct EmbeddedAssetTable {
  PerfectHashMap<AssetEntry> files;
  std::span<const ScriptHash> common_hashes;
  PerfectHashMap<PageScriptHashes> page_hashes;
};

// Decodes one Brotli stream through 4096-byte buffers. Absent when the
// stream is corrupt, truncated, or followed by stray bytes.
std::optional<std::vector<std::uint8_t>> decompress_brotli(std::span<const std::uint8_t> stream);

// The plain bytes of the file stored under exactly `path` (keys compare byte
// for byte), decoded afresh on every call; absent when there is no such file
// or its stream does not decode.
std::optional<std::vector<std::uint8_t>> decompress_asset(const EmbeddedAssetTable& table, std::string_view path);

// The common hashes followed by the page's own ones.
std::vector<ScriptHash> page_hashes(const EmbeddedAssetTable& table, std::string_view page_path);

// What the application context offers the platform.
class AssetSource {
 public:
  virtual ~AssetSource() = default;
  // Called once the application exists; a source may set itself up there.
  virtual void prepare(App& app) const = 0;
  // The file's plain bytes, or nothing when there is no such file.
  virtual std::optional<std::vector<std::uint8_t>> decompress_asset(std::string_view path) const = 0;
  // Every entry (path and stored bytes), in the source's own order.
  virtual std::span<const AssetEntry> iterate() const = 0;
  // The script and style hashes a content-security policy for this page would list.
  virtual std::vector<ScriptHash> page_hashes(std::string_view page_path) const = 0;
};

// The table as the context's asset source, moved into a block of its own.
std::unique_ptr<AssetSource> make_asset_source(EmbeddedAssetTable table);

}  // namespace vitrine
