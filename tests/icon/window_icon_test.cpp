/*
 * Checks the built-in default window icon. It must have the right size and a set of pixel facts,
 * match a fresh decode of the icon group's 16 x 16 PNG, and match the first image of icon.ico. Its
 * pixels must sit in memory mapped without write permission, and each call must return the same
 * storage. expect_window_icon_facts is applied to both the stored and the decoded pixels, so both
 * sources are held to the same numbers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "context_parts.h"
#include "file_bytes.h"
#include "icon_containers.h"
#include "png_codec.h"

namespace quorvane {
namespace {

using Pixels = std::span<const std::uint8_t>;

std::filesystem::path desktop_dir() { return QUORVANE_DESKTOP_DIR; }

std::vector<std::uint8_t> file_bytes(const std::filesystem::path& path) {
  auto bytes = icon::read_file_bytes(path);
  EXPECT_TRUE(bytes.has_value()) << path;
  return bytes.value_or(std::vector<std::uint8_t>{});
}

// A decode failure records its reason and returns an empty image, whose zero size then fails the
// checks that follow.
icon::RgbaImage decode(std::span<const std::uint8_t> png) {
  auto decoded = icon::decode_png(png);
  if (const auto* reason = std::get_if<std::string>(&decoded)) {
    ADD_FAILURE() << *reason;
    return {};
  }
  return std::get<icon::RgbaImage>(std::move(decoded));
}

// The facts the 16 x 16 window icon must have, whichever way it was read.
void expect_window_icon_facts(Pixels pixels) {
  // 16 x 16 pixels of 4 bytes is 1024. An ASSERT here returns only from this helper, not from the
  // calling test.
  ASSERT_EQ(pixels.size(), 1024U);
  auto pixel = [&](std::size_t row, std::size_t column) {
    // Rows are 16 pixels wide, so pixel (8, 8) starts at byte (8 * 16 + 8) * 4 = 544.
    const std::size_t at = (row * 16 + column) * 4;
    return std::vector<int>{pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
  };
  EXPECT_EQ(pixel(0, 0), (std::vector<int>{6, 8, 11, 154}));
  EXPECT_EQ(pixel(15, 15), (std::vector<int>{6, 8, 11, 154}));
  EXPECT_EQ(pixel(8, 8), (std::vector<int>{20, 21, 25, 255}));
  int opaque = 0;
  int transparent = 0;
  // Counts colour channels whose value exceeds their own pixel's alpha. The icon must have none,
  // no fully transparent pixel, and 240 of its 256 pixels opaque.
  int colour_above_alpha = 0;
  for (std::size_t at = 0; at < pixels.size(); at += 4) {
    const int alpha = pixels[at + 3];
    opaque += alpha == 255;
    transparent += alpha == 0;
    for (std::size_t c = 0; c < 3; ++c) colour_above_alpha += pixels[at + c] > alpha;
  }
  EXPECT_EQ(opaque, 240);
  EXPECT_EQ(transparent, 0);
  EXPECT_EQ(colour_above_alpha, 0);
}

TEST(DefaultWindowIcon, StoredPixelsHaveTheIconsFacts) {
  const vitrine::RgbaIcon window_icon = default_window_icon();
  EXPECT_EQ(window_icon.width, 16U);
  EXPECT_EQ(window_icon.height, 16U);
  expect_window_icon_facts(window_icon.pixels);
}

TEST(DefaultWindowIcon, FreshDecodeOfTheGroupsFirstImageGivesTheStoredBytes) {
  const std::vector<std::uint8_t> png = file_bytes(desktop_dir() / "resources/icon-group/16x16.png");
  const icon::RgbaImage image = decode(png);
  EXPECT_EQ(image.width, 16U);
  EXPECT_EQ(image.height, 16U);
  expect_window_icon_facts(image.pixels);
  const vitrine::RgbaIcon stored = default_window_icon();
  // Byte-for-byte equality ties the built-in pixels to the PNG file in the repository.
  EXPECT_TRUE(std::equal(image.pixels.begin(), image.pixels.end(), stored.pixels.begin(), stored.pixels.end()));

  // The icon group resource is built from icon.ico: its first image is the
  // same PNG.
  const std::vector<std::uint8_t> ico = file_bytes(desktop_dir() / "icons/icon.ico");
  const std::vector<icon::IcoEntry> entries = icon::read_ico(ico);
  ASSERT_FALSE(entries.empty());
  EXPECT_TRUE(std::equal(entries[0].data.begin(), entries[0].data.end(), png.begin(), png.end()));
}

TEST(DefaultWindowIcon, PixelsLiveInReadOnlyMemory) {
  // Decoded at build time into constant data: a stray write would fault
  // instead of changing the icon.
  const auto address = reinterpret_cast<std::uintptr_t>(default_window_icon().pixels.data());
  // Each /proc/self/maps line begins with start and end addresses in hex and a permission string
  // such as r-xp; the second permission character is '-' when the mapping cannot be written.
  std::ifstream maps("/proc/self/maps");
  std::string line;
  bool found = false;
  while (std::getline(maps, line)) {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    char permissions[5] = {};
    // Lines that do not parse are skipped, and only the mapping containing the address is checked;
    // found fails the test if no mapping contains it.
    if (std::sscanf(line.c_str(), "%lx-%lx %4s", &begin, &end, permissions) != 3) continue;
    if (address < begin || address >= end) continue;
    found = true;
    EXPECT_EQ(permissions[1], '-') << line;
  }
  EXPECT_TRUE(found);
}

TEST(DefaultWindowIcon, IsTheSameEveryTime) {
  // The same data pointer on two calls shows the pixels are not rebuilt into new storage on each
  // call.
  EXPECT_EQ(default_window_icon().pixels.data(), default_window_icon().pixels.data());
}

}  // namespace
}  // namespace quorvane
