#pragma once
// The icon containers of Windows (.ico) and macOS (.icns), holding PNG images.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace quorvane::icon {

struct SizedPng {
  std::uint32_t size = 0;  // width and height in pixels, 1 to 256 for .ico
  std::vector<std::uint8_t> png;
};

// A Windows icon whose images are stored as PNG (as Windows Vista and later
// read them), in the order given.
std::vector<std::uint8_t> encode_ico(std::span<const SizedPng> images);

// One image of a macOS icon: its four-character type ("ic07" and so on) and
// the PNG bytes.
struct IcnsElement {
  std::array<char, 4> type{};
  std::vector<std::uint8_t> png;
};

std::vector<std::uint8_t> encode_icns(std::span<const IcnsElement> elements);

// The images of a .ico, as read back from its directory (for checks).
struct IcoEntry {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint16_t bits_per_pixel = 0;
  std::span<const std::uint8_t> data;
};
// Empty when the bytes are not a well-formed icon directory.
std::vector<IcoEntry> read_ico(std::span<const std::uint8_t> bytes);

}  // namespace quorvane::icon
