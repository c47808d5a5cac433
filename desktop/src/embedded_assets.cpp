#include "embedded_assets.h"

namespace quorvane {

vitrine::EmbeddedAssetTable lay_out_embedded_asset_table() { return {}; }

}  // namespace quorvane
