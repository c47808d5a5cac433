/*
 * Checks the committed icon files under QUORVANE_DESKTOP_DIR: the ICO group, the bundle PNGs and
 * the ICNS container, each against the sizes it must hold. bytes_of and png_size read a file and
 * measure a PNG. They record a test failure rather than stopping the test when either step fails.
 * One test runs the icon generator into a scratch folder and requires the same set of files with
 * the same bytes. Another round-trips a partly transparent image through the PNG codec.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "file_bytes.h"
#include "icon_containers.h"
#include "png_codec.h"

namespace quorvane::icon {
namespace {

std::filesystem::path desktop_dir() { return QUORVANE_DESKTOP_DIR; }

std::vector<std::uint8_t> bytes_of(const std::filesystem::path& path) {
  auto bytes = read_file_bytes(path);
  EXPECT_TRUE(bytes.has_value()) << path;
  // On a read failure the expectation above is recorded and an empty vector is returned, so later
  // checks fail on size instead of reading past the end.
  return bytes.value_or(std::vector<std::uint8_t>{});
}

// Width and height of a PNG, or 0 x 0 when it does not decode.
std::pair<std::uint32_t, std::uint32_t> png_size(std::span<const std::uint8_t> png) {
  // A decoding failure is reported with its reason and yields 0 x 0, which no expected size
  // matches.
  auto decoded = decode_png(png);
  if (const auto* reason = std::get_if<std::string>(&decoded)) {
    ADD_FAILURE() << *reason;
    return {0, 0};
  }
  const auto& image = std::get<RgbaImage>(decoded);
  return {image.width, image.height};
}

// The sizes, in order, of the seven images in icon.ico and of the PNGs in resources/icon-group.
constexpr std::array<std::uint32_t, 7> group_sizes = {16, 24, 32, 48, 64, 128, 256};

TEST(IconFiles, IconGroupHoldsTheSevenImagesInOrder) {
  const std::vector<std::uint8_t> ico = bytes_of(desktop_dir() / "icons/icon.ico");
  const std::vector<IcoEntry> entries = read_ico(ico);
  ASSERT_EQ(entries.size(), group_sizes.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::uint32_t size = group_sizes[i];
    SCOPED_TRACE(size);
    EXPECT_EQ(entries[i].width, size);
    EXPECT_EQ(entries[i].height, size);
    EXPECT_EQ(entries[i].bits_per_pixel, 32);
    // Each entry's header size must agree with the PNG it holds, and its bytes must equal the
    // icon-group file of the same size.
    EXPECT_EQ(png_size(entries[i].data), std::make_pair(size, size));
    const std::string name = std::to_string(size) + "x" + std::to_string(size) + ".png";
    const std::vector<std::uint8_t> png = bytes_of(desktop_dir() / "resources/icon-group" / name);
    EXPECT_TRUE(std::equal(png.begin(), png.end(), entries[i].data.begin(), entries[i].data.end()));
  }
}

TEST(IconFiles, BundlePngsHaveTheSizesTheirNamesSay) {
  EXPECT_EQ(png_size(bytes_of(desktop_dir() / "icons/32x32.png")), std::make_pair(32U, 32U));
  EXPECT_EQ(png_size(bytes_of(desktop_dir() / "icons/128x128.png")), std::make_pair(128U, 128U));
  // The @2x file holds the 128 icon at double scale, so it is 256 x 256.
  EXPECT_EQ(png_size(bytes_of(desktop_dir() / "icons/128x128@2x.png")), std::make_pair(256U, 256U));
}

TEST(IconFiles, IcnsHoldsPngElementsOfTheirTypesSizes) {
  const std::vector<std::uint8_t> icns = bytes_of(desktop_dir() / "icons/icon.icns");
  ASSERT_GE(icns.size(), 8U);
  // Reads the four bytes at an offset as a big-endian number, the byte order ICNS headers use.
  auto be32 = [&](std::size_t at) {
    return (std::uint32_t{icns[at]} << 24) | (std::uint32_t{icns[at + 1]} << 16) | (std::uint32_t{icns[at + 2]} << 8) |
           icns[at + 3];
  };
  EXPECT_EQ(std::string(icns.begin(), icns.begin() + 4), "icns");
  // Bytes 4 to 7 of the header give the length of the whole file.
  EXPECT_EQ(be32(4), icns.size());
  const std::vector<std::pair<std::string, std::uint32_t>> expected = {
      {"icp4", 16},  {"icp5", 32}, {"icp6", 64}, {"ic07", 128}, {"ic08", 256},
      {"ic09", 512}, {"ic11", 32}, {"ic12", 64}, {"ic13", 256}, {"ic14", 512}};
  std::vector<std::pair<std::string, std::uint32_t>> found;
  std::size_t at = 8;
  // Each element is a 4-byte type, then a 4-byte length that counts those 8 header bytes, then the
  // PNG. A length below 8 or one reaching past the end stops the test, and the walk must end
  // exactly at the file's end.
  while (at + 8 <= icns.size()) {
    const std::string type(icns.begin() + static_cast<long>(at), icns.begin() + static_cast<long>(at) + 4);
    const std::uint32_t length = be32(at + 4);
    ASSERT_GE(length, 8U);
    ASSERT_LE(at + length, icns.size());
    const std::span<const std::uint8_t> png(icns.data() + at + 8, length - 8);
    // Only the width is kept; the list of type and width pairs must match the expected list in
    // order.
    found.emplace_back(type, png_size(png).first);
    at += length;
  }
  EXPECT_EQ(at, icns.size());
  EXPECT_EQ(found, expected);
}

// Every file the generator writes, relative to the program's folder.
std::vector<std::string> generated_files() {
  std::vector<std::string> files = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.ico",
                                    "icons/icon.icns"};
  for (std::uint32_t size : group_sizes)
    files.push_back("resources/icon-group/" + std::to_string(size) + "x" + std::to_string(size) + ".png");
  return files;
}

TEST(IconFiles, GeneratorReproducesTheCommittedIcons) {
  // The committed icons are the generator's output, not hand edits: drawing
  // them afresh gives the same bytes and no other file.
  std::string scratch = (std::filesystem::temp_directory_path() / "icon-generator-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so scratch holds the real folder name afterwards.
  ASSERT_NE(mkdtemp(scratch.data()), nullptr);
  // Both paths are wrapped in single quotes for the shell, so a space in either still passes as
  // one argument.
  const std::string command = std::string("'") + QUORVANE_ICON_GENERATOR + "' '" + scratch + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  std::set<std::string> written;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch))
    if (entry.is_regular_file()) written.insert(std::filesystem::relative(entry.path(), scratch).generic_string());
  const std::vector<std::string> expected = generated_files();
  // Comparing sets catches extra files as well as missing ones.
  EXPECT_EQ(written, std::set<std::string>(expected.begin(), expected.end()));

  for (const std::string& file : expected) {
    SCOPED_TRACE(file);
    EXPECT_TRUE(bytes_of(std::filesystem::path(scratch) / file) == bytes_of(desktop_dir() / file))
        << "run `ninja regenerate-icons` and commit the result";
  }
  std::filesystem::remove_all(scratch);
}

TEST(IconFiles, PngRoundTripKeepsStraightAlpha) {
  // Partly transparent pixels with colour above their alpha would be changed
  // by any premultiplying step; they must come back unchanged.
  RgbaImage image;
  image.width = 2;
  image.height = 1;
  // Two RGBA pixels: the first has colour channels well above its alpha of 10, and the second has
  // the same values as the window icon's corner pixel.
  image.pixels = {200, 100, 50, 10, 6, 8, 11, 154};
  auto decoded = decode_png(encode_png(image));
  ASSERT_TRUE(std::holds_alternative<RgbaImage>(decoded));
  EXPECT_EQ(std::get<RgbaImage>(decoded).pixels, image.pixels);
}

}  // namespace
}  // namespace quorvane::icon
