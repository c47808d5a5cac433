#include "vitrine/assets.h"

namespace vitrine {

namespace {

class EmbeddedAssetSource final : public AssetSource {
 public:
  // The table is a few words of views into constant data: taking it over
  // copies them.
  explicit EmbeddedAssetSource(EmbeddedAssetTable table) : table_(table) {}

  // The table is constant data of the program: there is nothing to set up.
  void prepare(App& /*app*/) const override {}
  std::optional<std::vector<std::uint8_t>> decompress_asset(std::string_view path) const override {
    return vitrine::decompress_asset(table_, path);
  }
  std::span<const AssetEntry> iterate() const override { return table_.files.slots; }
  std::vector<ScriptHash> page_hashes(std::string_view page_path) const override {
    return vitrine::page_hashes(table_, page_path);
  }

 private:
  EmbeddedAssetTable table_;
};

}  // namespace

std::unique_ptr<AssetSource> make_asset_source(EmbeddedAssetTable table) {
  return std::make_unique<EmbeddedAssetSource>(table);
}

}  // namespace vitrine
