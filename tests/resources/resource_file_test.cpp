// Reads back the compiled resource file (.res): the icon group, the version
// block and the manifest are there with the program's values.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "file_bytes.h"

namespace {

constexpr std::uint32_t rt_icon = 3;
constexpr std::uint32_t rt_group_icon = 14;
constexpr std::uint32_t rt_version = 16;
constexpr std::uint32_t rt_manifest = 24;

struct Resource {
  std::uint32_t type = 0;  // ordinal types only; named ones are not used
  std::uint32_t id = 0;
  std::vector<std::uint8_t> data;
};

std::uint32_t le16(std::span<const std::uint8_t> b, std::size_t at) { return b[at] | (b[at + 1] << 8); }
std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) { return le16(b, at) | (le16(b, at + 2) << 16); }

// A .res file is a sequence of headers, each followed by its data, both
// aligned to 4 bytes. Type and name are ordinals (0xFFFF, id) here.
std::vector<Resource> read_res(std::span<const std::uint8_t> bytes) {
  std::vector<Resource> resources;
  std::size_t at = 0;
  while (at + 32 <= bytes.size()) {
    const std::uint32_t data_size = le32(bytes, at);
    const std::uint32_t header_size = le32(bytes, at + 4);
    if (header_size < 32 || at + header_size + data_size > bytes.size()) {
      ADD_FAILURE() << "malformed resource header at " << at;
      return resources;
    }
    Resource resource;
    if (le16(bytes, at + 8) == 0xffff) resource.type = le16(bytes, at + 10);
    if (le16(bytes, at + 12) == 0xffff) resource.id = le16(bytes, at + 14);
    resource.data.assign(bytes.begin() + static_cast<long>(at + header_size),
                         bytes.begin() + static_cast<long>(at + header_size + data_size));
    // The file starts with an empty entry (type 0) that marks it as 32-bit.
    if (resource.type != 0) resources.push_back(std::move(resource));
    at += header_size + ((data_size + 3) & ~std::size_t{3});
  }
  return resources;
}

std::vector<std::uint8_t> utf16(const std::string& ascii) {
  std::vector<std::uint8_t> out;
  for (char c : ascii) {
    out.push_back(static_cast<std::uint8_t>(c));
    out.push_back(0);
  }
  return out;
}

class CompiledResources : public ::testing::Test {
 protected:
  void SetUp() override {
    auto bytes = quorvane::icon::read_file_bytes(QUORVANE_COMPILED_RES);
    ASSERT_TRUE(bytes.has_value()) << "compile the resources first (ctest fixture resources.compile)";
    resources = read_res(*bytes);
  }
  std::vector<const Resource*> of_type(std::uint32_t type) const {
    std::vector<const Resource*> found;
    for (const Resource& resource : resources)
      if (resource.type == type) found.push_back(&resource);
    return found;
  }
  std::vector<Resource> resources;
};

TEST_F(CompiledResources, IconGroupHoldsTheSevenPngImagesInOrder) {
  const std::vector<std::uint32_t> sizes = {16, 24, 32, 48, 64, 128, 256};
  const auto groups = of_type(rt_group_icon);
  ASSERT_EQ(groups.size(), 1U);
  const std::vector<std::uint8_t>& group = groups[0]->data;
  ASSERT_GE(group.size(), 6U);
  ASSERT_EQ(le16(group, 4), sizes.size());
  ASSERT_EQ(group.size(), 6 + 14 * sizes.size());

  const auto icons = of_type(rt_icon);
  ASSERT_EQ(icons.size(), sizes.size());
  const std::filesystem::path group_dir = std::filesystem::path(QUORVANE_DESKTOP_DIR) / "resources/icon-group";
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    SCOPED_TRACE(sizes[i]);
    // Each group entry: width, height (0 for 256), ..., size, icon id.
    const std::size_t entry = 6 + 14 * i;
    EXPECT_EQ(group[entry] == 0 ? 256U : group[entry], sizes[i]);
    EXPECT_EQ(le16(group, entry + 6), 32U);
    const std::uint32_t icon_id = le16(group, entry + 12);
    const Resource* icon = nullptr;
    for (const Resource* candidate : icons)
      if (candidate->id == icon_id) icon = candidate;
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(le32(group, entry + 8), icon->data.size());
    const std::string name = std::to_string(sizes[i]) + "x" + std::to_string(sizes[i]) + ".png";
    auto png = quorvane::icon::read_file_bytes(group_dir / name);
    ASSERT_TRUE(png.has_value());
    EXPECT_TRUE(icon->data == *png) << "icon resource " << icon_id << " is not " << name;
  }
}

TEST_F(CompiledResources, VersionBlockNamesCompanyProductAndVersion) {
  const auto versions = of_type(rt_version);
  ASSERT_EQ(versions.size(), 1U);
  const std::vector<std::uint8_t>& block = versions[0]->data;
  // VS_FIXEDFILEINFO follows the "VS_VERSION_INFO" key: signature, then the
  // file version 0.1.0.0 as two 32-bit halves.
  const std::vector<std::uint8_t> signature = {0xbd, 0x04, 0xef, 0xfe};
  auto fixed = std::search(block.begin(), block.end(), signature.begin(), signature.end());
  ASSERT_NE(fixed, block.end());
  const std::size_t at = static_cast<std::size_t>(fixed - block.begin());
  EXPECT_EQ(le32(block, at + 8), 0x00000001U);   // file version major 0, minor 1
  EXPECT_EQ(le32(block, at + 12), 0x00000000U);  // patch 0, build 0
  EXPECT_EQ(le32(block, at + 16), 0x00000001U);  // product version
  EXPECT_EQ(le32(block, at + 36), 0x1U);         // an application

  for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{{"CompanyName", "zintrova"},
                                                                                   {"FileDescription", "Quorvane"},
                                                                                   {"ProductName", "Quorvane"},
                                                                                   {"FileVersion", "0.1.0"},
                                                                                   {"ProductVersion", "0.1.0"}}) {
    SCOPED_TRACE(key);
    // The value follows its key's terminator, aligned to 4 bytes.
    const std::vector<std::uint8_t> key_text = utf16(key);
    auto found = std::search(block.begin(), block.end(), key_text.begin(), key_text.end());
    ASSERT_NE(found, block.end());
    std::size_t value_at = static_cast<std::size_t>(found - block.begin()) + key_text.size() + 2;
    value_at = (value_at + 3) & ~std::size_t{3};
    std::vector<std::uint8_t> expected = utf16(value);
    expected.push_back(0);
    expected.push_back(0);
    ASSERT_LE(value_at + expected.size(), block.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), block.begin() + static_cast<long>(value_at)));
  }
}

TEST_F(CompiledResources, ManifestRequiresCommonControlsSix) {
  const auto manifests = of_type(rt_manifest);
  ASSERT_EQ(manifests.size(), 1U);
  EXPECT_EQ(manifests[0]->id, 1U);
  const std::string text(manifests[0]->data.begin(), manifests[0]->data.end());
  EXPECT_NE(text.find("name=\"Microsoft.Windows.Common-Controls\""), std::string::npos);
  EXPECT_NE(text.find("version=\"6.0.0.0\""), std::string::npos);
  EXPECT_NE(text.find("publicKeyToken=\"6595b64144ccf1df\""), std::string::npos);
}

}  // namespace
