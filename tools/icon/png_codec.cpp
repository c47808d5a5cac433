#include "png_codec.h"

#include <png.h>

namespace quorvane::icon {

std::vector<std::uint8_t> encode_png(const RgbaImage& image) {
  std::vector<std::uint8_t> bytes;
  // The simplified API writes to memory with fixed settings: 8-bit RGBA
  // marked as sRGB (the values are drawn as sRGB), and no time stamp.
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = image.width;
  png.height = image.height;
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), 0, nullptr) == 0) {
    png_image_free(&png);
    return bytes;
  }
  bytes.resize(size);
  if (png_image_write_to_memory(&png, bytes.data(), &size, 0, image.pixels.data(), 0, nullptr) == 0) {
    png_image_free(&png);
    bytes.clear();
    return bytes;
  }
  bytes.resize(size);
  return bytes;
}

std::variant<RgbaImage, std::string> decode_png(std::span<const std::uint8_t> bytes) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) == 0) {
    std::string reason = png.message;
    png_image_free(&png);
    return reason;
  }
  // Straight 8-bit RGBA in the file's own colour values: no gamma
  // conversion, since the icon is drawn in the same sRGB values it stores.
  png.format = PNG_FORMAT_RGBA;
  RgbaImage image;
  image.width = png.width;
  image.height = png.height;
  image.pixels.resize(PNG_IMAGE_SIZE(png));
  if (png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr) == 0) {
    std::string reason = png.message;
    png_image_free(&png);
    return reason;
  }
  return image;
}

}  // namespace quorvane::icon
