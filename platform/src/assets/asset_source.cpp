#include "vitrine/assets.h"

namespace vitrine {

namespace {
class EmbeddedAssetSource final : public AssetSource {
 public:
  explicit EmbeddedAssetSource(EmbeddedAssetTable table) : table_(table) {}
  std::optional<std::vector<std::uint8_t>> decompress_asset(std::string_view) const override { return std::nullopt; }

 private:
  EmbeddedAssetTable table_;
};
}  // namespace

std::unique_ptr<AssetSource> make_asset_source(EmbeddedAssetTable table) {
  return std::make_unique<EmbeddedAssetSource>(table);
}

}  // namespace vitrine
