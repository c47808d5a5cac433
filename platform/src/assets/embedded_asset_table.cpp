/*
 * Answers lookups in the embedded asset table: entries are stored Brotli-compressed and
 * decompressed on each request, and a page's script hashes are the common ones followed by its
 * own.
 */
#include "vitrine/assets.h"

namespace vitrine {

std::optional<std::vector<std::uint8_t>> decompress_asset(const EmbeddedAssetTable& table, std::string_view path) {
  const AssetEntry* entry = table.files.find(path);
  if (entry == nullptr) return std::nullopt;
  return decompress_brotli(entry->data);
}

std::vector<ScriptHash> page_hashes(const EmbeddedAssetTable& table, std::string_view page_path) {
  std::vector<ScriptHash> hashes(table.common_hashes.begin(), table.common_hashes.end());
  if (const PageScriptHashes* page = table.page_hashes.find(page_path); page != nullptr)
    hashes.insert(hashes.end(), page->hashes.begin(), page->hashes.end());
  return hashes;
}

}  // namespace vitrine
