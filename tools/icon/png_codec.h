#pragma once
// PNG encoding and decoding of 8-bit RGBA images with libpng.

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "rgba_image.h"

namespace quorvane::icon {

// The same image always gives the same bytes (no time stamp, fixed
// compression), so that committed icons can be checked against a fresh run.
std::vector<std::uint8_t> encode_png(const RgbaImage& image);

// Decodes any PNG to 8-bit straight RGBA; the string is the reason on failure.
std::variant<RgbaImage, std::string> decode_png(std::span<const std::uint8_t> bytes);

}  // namespace quorvane::icon
