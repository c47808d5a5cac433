#pragma once
// The program's icon, drawn from one description at any size.

#include <cstdint>

#include "rgba_image.h"

namespace quorvane::icon {

// Renders the icon as a `size` x `size` straight-RGBA image.
RgbaImage draw_icon(std::uint32_t size);

}  // namespace quorvane::icon
