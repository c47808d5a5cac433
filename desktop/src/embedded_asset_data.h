#pragma once
// The built-in page's asset table as constant data of the program. Defined in
// a source that the build generates from src/ (tools/assets).

#include <array>
#include <cstdint>

#include "vitrine/assets.h"

namespace quorvane::generated {

// Under this key and displacement pair "/main.js", "/index.html" and
// "/styles.css" land in slots 0, 1 and 2.
extern const std::uint64_t asset_hash_key;
extern const std::array<vitrine::Displacement, 1> asset_displacements;
extern const std::array<vitrine::AssetEntry, 3> asset_slots;
// The content-security hash of the page's module script.
extern const std::array<vitrine::ScriptHash, 1> asset_common_hashes;

}  // namespace quorvane::generated
