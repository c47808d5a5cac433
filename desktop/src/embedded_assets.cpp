#include "embedded_assets.h"

#include "embedded_asset_data.h"

namespace quorvane {

vitrine::EmbeddedAssetTable lay_out_embedded_asset_table() {
  // Views of constant data only: nothing is allocated or copied.
  return vitrine::EmbeddedAssetTable{
      .files = {.hash_key = generated::asset_hash_key,
                .displacements = generated::asset_displacements,
                .slots = generated::asset_slots},
      .common_hashes = generated::asset_common_hashes,
      // No page has hashes of its own: no displacement pairs, no slots.
      .page_hashes = {},
  };
}

}  // namespace quorvane
