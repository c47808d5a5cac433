#include <filesystem>
#include <utility>

#include "context_parts.h"

namespace quorvane {

vitrine::AppSettings build_app_settings() {
  vitrine::AppSettings settings;

  // Identity. The identifier names the folders of the program's own (the
  // web engine's profile), so it must never change between releases.
  settings.product_name = "Quorvane";
  settings.version = "0.1.0";
  settings.identifier = "com.zintrova";

  // The built-in page's files were embedded from here when the program was
  // built; relative to the folder of these settings, not to the shell's src/.
  settings.build.frontend_folder = std::filesystem::path("../src");

  // The packagers take the icons in this order: the first PNGs for Linux
  // desktops, the .icns for macOS, the .ico for Windows.
  settings.bundle.icon.reserve(5);
  settings.bundle.icon.emplace_back("icons/32x32.png");
  settings.bundle.icon.emplace_back("icons/128x128.png");
  settings.bundle.icon.emplace_back("icons/128x128@2x.png");
  settings.bundle.icon.emplace_back("icons/icon.icns");
  settings.bundle.icon.emplace_back("icons/icon.ico");
  settings.bundle.active = true;

  settings.bundle.linux_settings = vitrine::LinuxBundleSettings{};
  settings.bundle.macos = vitrine::MacosBundleSettings{};
  settings.bundle.ios = vitrine::IosBundleSettings{};

  // No plugins: nothing to configure.
  settings.plugins.clear();

  // Everything else stands at the platform's defaults: no declared window
  // (the setup routine opens the only one), no tray icon, no global page
  // object, and security settings that add no policy, freeze nothing, serve
  // no local files and grant no capability.
  return settings;
}

}  // namespace quorvane
