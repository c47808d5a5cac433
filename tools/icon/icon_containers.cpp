/*
 * Wraps already-encoded PNG bytes in the .ico and .icns containers, and parses an .ico directory
 * back for checks. .ico uses the little-endian writers and .icns the big-endian one. encode_ico
 * writes a header, one 16-byte entry per image, then the PNGs in the same order. read_ico returns
 * spans into the bytes it is given, so the caller must keep those bytes alive.
 */
#include "icon_containers.h"

#include <cstddef>

namespace quorvane::icon {

namespace {

void put_u8(std::vector<std::uint8_t>& out, std::uint32_t value) { out.push_back(static_cast<std::uint8_t>(value)); }
void put_le16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  put_u8(out, value & 0xff);
  put_u8(out, (value >> 8) & 0xff);
}
void put_le32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  put_le16(out, value & 0xffff);
  put_le16(out, value >> 16);
}
void put_be32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  put_u8(out, value >> 24);
  put_u8(out, (value >> 16) & 0xff);
  put_u8(out, (value >> 8) & 0xff);
  put_u8(out, value & 0xff);
}

std::uint32_t get_le16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8);
}
std::uint32_t get_le32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return get_le16(bytes, at) | (get_le16(bytes, at + 2) << 16);
}

constexpr std::size_t ico_header_size = 6;
constexpr std::size_t ico_entry_size = 16;

}  // namespace

std::vector<std::uint8_t> encode_ico(std::span<const SizedPng> images) {
  std::vector<std::uint8_t> out;
  put_le16(out, 0);  // reserved
  put_le16(out, 1);  // type: icon
  put_le16(out, static_cast<std::uint32_t>(images.size()));
  // The first PNG starts after the header and every entry. For the seven group sizes that is 6 +
  // 16 × 7 = 118, and each later offset adds the previous PNG's length.
  auto offset = static_cast<std::uint32_t>(ico_header_size + ico_entry_size * images.size());
  for (const SizedPng& image : images) {
    // A size of 256 does not fit in the byte and is written as 0.
    put_u8(out, image.size >= 256 ? 0 : image.size);
    put_u8(out, image.size >= 256 ? 0 : image.size);
    put_u8(out, 0);    // no palette
    put_u8(out, 0);    // reserved
    put_le16(out, 1);  // colour planes
    // Bits per pixel.
    put_le16(out, 32);
    put_le32(out, static_cast<std::uint32_t>(image.png.size()));
    put_le32(out, offset);
    offset += static_cast<std::uint32_t>(image.png.size());
  }
  for (const SizedPng& image : images) out.insert(out.end(), image.png.begin(), image.png.end());
  return out;
}

std::vector<IcoEntry> read_ico(std::span<const std::uint8_t> bytes) {
  std::vector<IcoEntry> entries;
  if (bytes.size() < ico_header_size || get_le16(bytes, 0) != 0 || get_le16(bytes, 2) != 1) return {};
  const std::size_t count = get_le16(bytes, 4);
  // count is at most 65535, so count × 16 cannot overflow, and the whole directory must fit in the
  // bytes.
  if (bytes.size() < ico_header_size + count * ico_entry_size) return {};
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = ico_header_size + i * ico_entry_size;
    const std::size_t length = get_le32(bytes, at + 8);
    const std::size_t offset = get_le32(bytes, at + 12);
    // Comparing length with what remains after offset avoids computing offset + length, which
    // could overflow.
    if (offset > bytes.size() || length > bytes.size() - offset) return {};
    IcoEntry entry;
    // 0 is read back as 256, the reverse of encode_ico.
    entry.width = bytes[at] == 0 ? 256 : bytes[at];
    entry.height = bytes[at + 1] == 0 ? 256 : bytes[at + 1];
    entry.bits_per_pixel = static_cast<std::uint16_t>(get_le16(bytes, at + 6));
    entry.data = bytes.subspan(offset, length);
    entries.push_back(entry);
  }
  return entries;
}

std::vector<std::uint8_t> encode_icns(std::span<const IcnsElement> elements) {
  constexpr std::size_t element_header_size = 8;
  // The total starts with the 8-byte file header ("icns" plus its length). Each element adds its
  // own 8-byte header and its PNG.
  std::size_t total = 8;
  for (const IcnsElement& element : elements) total += element_header_size + element.png.size();
  std::vector<std::uint8_t> out;
  out.reserve(total);
  for (char c : {'i', 'c', 'n', 's'}) put_u8(out, static_cast<std::uint8_t>(c));
  // The file length is written big-endian, and it counts the whole file, header included.
  put_be32(out, static_cast<std::uint32_t>(total));
  for (const IcnsElement& element : elements) {
    for (char c : element.type) put_u8(out, static_cast<std::uint8_t>(c));
    // An element's length counts its own 8-byte header: for example, a 1000-byte PNG is written as
    // 1008.
    put_be32(out, static_cast<std::uint32_t>(element_header_size + element.png.size()));
    out.insert(out.end(), element.png.begin(), element.png.end());
  }
  return out;
}

}  // namespace quorvane::icon
