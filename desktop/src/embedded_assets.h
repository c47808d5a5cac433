#pragma once

#include "vitrine/assets.h"

namespace quorvane {

// The table of the built-in page, laid out from the generated constant data.
// Allocates nothing.
vitrine::EmbeddedAssetTable lay_out_embedded_asset_table();

}  // namespace quorvane
