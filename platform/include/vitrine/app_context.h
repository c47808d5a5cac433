#pragma once
// The record the application hands to the platform at start.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "vitrine/acl.h"
#include "vitrine/assets.h"
#include "vitrine/package.h"
#include "vitrine/settings.h"

namespace vitrine {

struct ApplicationContext {
  AppSettings settings;
  PackageDescription package;
  std::optional<std::vector<std::uint8_t>> application_icon;
  std::optional<RgbaIcon> default_window_icon;
  AccessAuthority access_authority;
  std::unique_ptr<AssetSource> asset_table;
  std::optional<std::vector<std::string_view>> global_api_scripts;
};

}  // namespace vitrine
