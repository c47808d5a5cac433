#pragma once
// Assets the program carries, as the platform's asset protocol serves them.
// (Grows with the asset work.)

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vitrine {

// What the application context offers the platform's asset protocol.
class AssetSource {
 public:
  virtual ~AssetSource() = default;
  // The file's plain bytes, or nothing when there is no such file.
  virtual std::optional<std::vector<std::uint8_t>> decompress_asset(std::string_view path) const = 0;
};

// The table of the built-in page's compressed files, laid out from constant data.
struct EmbeddedAssetTable {};

}  // namespace vitrine

#include <memory>

namespace vitrine {
// The table as the context's asset source (moved into a block of its own).
std::unique_ptr<AssetSource> make_asset_source(EmbeddedAssetTable table);
}  // namespace vitrine
