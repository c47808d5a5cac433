#pragma once
// The pieces of the application context, each built from constants.

#include <string>
#include <string_view>

#include "vitrine/acl.h"
#include "vitrine/app_context.h"

namespace quorvane {

// The product's settings: identity, app, build, bundle and plugin sections.
vitrine::AppSettings build_app_settings();

// The package description, with `version_text` parsed as a semantic version;
// a text that does not parse fails the calling thread.
vitrine::PackageDescription build_package_description(const std::string& version_text);

// The 16 x 16 default window icon, stored already decoded.
vitrine::RgbaIcon default_window_icon();

// The version text the package description is built from.
std::string_view package_version_text();

}  // namespace quorvane
