// Writes every image of the program's icon, all drawn from one description
// (icon_design.cpp):
//
//   resources/icon-group/<n>x<n>.png   the Windows icon group, n = 16 ... 256
//   icons/32x32.png, icons/128x128.png, icons/128x128@2x.png (256 px)
//   icons/icon.ico                     the seven group images, as PNG
//   icons/icon.icns                    16 to 512 px, with the @2x variants
//
// Usage: quorvane-icon-generator <desktop folder>
// The results are committed; a test checks that this reproduces them.

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "icon_containers.h"
#include "icon_design.h"
#include "png_codec.h"

namespace {

using quorvane::icon::IcnsElement;
using quorvane::icon::SizedPng;

constexpr std::uint32_t group_sizes[] = {16, 24, 32, 48, 64, 128, 256};

struct IcnsSlot {
  const char* type;
  std::uint32_t pixels;
};
// The PNG element types of .icns; the @2x ones hold twice the points' pixels.
constexpr IcnsSlot icns_slots[] = {
    {"icp4", 16},  {"icp5", 32}, {"icp6", 64}, {"ic07", 128}, {"ic08", 256},
    {"ic09", 512}, {"ic11", 32}, {"ic12", 64}, {"ic13", 256}, {"ic14", 512},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <desktop folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path desktop = argv[1];

  std::map<std::uint32_t, std::vector<std::uint8_t>> png_of_size;
  auto png = [&](std::uint32_t size) -> const std::vector<std::uint8_t>& {
    auto found = png_of_size.find(size);
    if (found == png_of_size.end())
      found = png_of_size.emplace(size, quorvane::icon::encode_png(quorvane::icon::draw_icon(size))).first;
    return found->second;
  };

  bool ok = true;
  auto write = [&](const std::filesystem::path& relative, const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty() || !quorvane::icon::write_file_bytes(desktop / relative, bytes)) {
      std::fprintf(stderr, "cannot write %s\n", (desktop / relative).c_str());
      ok = false;
    }
  };

  std::vector<SizedPng> group;
  for (std::uint32_t size : group_sizes) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size) + ".png";
    write(std::filesystem::path("resources/icon-group") / name, png(size));
    group.push_back(SizedPng{size, png(size)});
  }
  write("icons/32x32.png", png(32));
  write("icons/128x128.png", png(128));
  write("icons/128x128@2x.png", png(256));
  write("icons/icon.ico", quorvane::icon::encode_ico(group));

  std::vector<IcnsElement> elements;
  for (const IcnsSlot& slot : icns_slots) {
    IcnsElement element;
    for (std::size_t i = 0; i < element.type.size(); ++i) element.type[i] = slot.type[i];
    element.png = png(slot.pixels);
    elements.push_back(std::move(element));
  }
  write("icons/icon.icns", quorvane::icon::encode_icns(elements));
  return ok ? 0 : 1;
}
