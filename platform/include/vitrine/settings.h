#pragma once
// The application's settings: identity, the app, build and bundle sections
// and the settings of plugins. Fixed when the program is built.
//
// The platform reads only a few of them while the program runs: the
// identifier (folders of the application's own, such as the web engine's
// profile), the security settings and the global-page-object flag (when it
// sets up web views and serves the built-in origin). The bundle section is
// packaging data for the packaging tools; nothing at run time reads it.
// Every member not set by the application stands at the default given here.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace vitrine {

// ---- App section ---------------------------------------------------------

// A window the platform would open by itself before the setup hook runs.
struct WindowSettings {
  std::string label;
  std::string url;
  std::optional<std::string> title;
  double width = 800;
  double height = 600;
  bool resizable = true;
};

// A tray icon the platform would create at start.
struct TrayIconSettings {
  std::filesystem::path icon_path;
  std::optional<std::string> tooltip;
};

// Serving files of the local file system to pages. Off, it serves nothing,
// whatever the scope says.
struct AssetProtocolSettings {
  bool enabled = false;
  std::vector<std::string> scope;  // allowed path patterns
};

// How pages talk to the host: directly (the plain pattern), or through an
// isolation frame whose page comes from `folder`.
struct BrownfieldPattern {
  friend bool operator==(const BrownfieldPattern&, const BrownfieldPattern&) = default;
};
struct IsolationPattern {
  std::filesystem::path folder;
  friend bool operator==(const IsolationPattern&, const IsolationPattern&) = default;
};
using BridgePattern = std::variant<BrownfieldPattern, IsolationPattern>;

// The name the platform gives the pattern in the scripts it injects.
inline std::string_view bridge_pattern_name(const BridgePattern& pattern) {
  return std::holds_alternative<IsolationPattern>(pattern) ? "isolation" : "brownfield";
}

struct SecuritySettings {
  // Absent: no Content-Security-Policy is added to what the platform serves,
  // and no script or style hashes are merged into one.
  std::optional<std::string> content_security_policy;
  std::optional<std::string> development_content_security_policy;
  // On: a script that freezes Object.prototype runs before the page's own.
  bool freeze_prototype = false;
  // On: the platform leaves the policy of built-in pages as written instead
  // of adding its hashes and nonces to it.
  bool keep_builtin_page_policy_unmodified = false;
  AssetProtocolSettings asset_protocol;
  BridgePattern pattern = BrownfieldPattern{};
  // Names of the capabilities that grant pages commands; none here.
  std::vector<std::string> capabilities;
  // Extra headers for every response of the built-in origin.
  std::optional<std::map<std::string, std::string>> headers;
};

struct AppSection {
  std::vector<WindowSettings> windows;
  SecuritySettings security;
  std::optional<TrayIconSettings> tray_icon;
  // On: a global page object with the platform's commands is defined in
  // every page (with the global-API scripts of the context).
  bool global_page_object = false;
  // On: macOS private window APIs (transparent title bars and the like).
  bool macos_private_api = false;
  // On: the GTK backend registers the identifier as a unique application
  // on the session bus (one instance per user).
  bool gtk_unique_application = false;
};

// ---- Build section -------------------------------------------------------

struct BuildSection {
  // The folder, relative to the settings' own folder, whose files were
  // embedded as the built-in page when the program was built.
  std::filesystem::path frontend_folder;
  std::optional<std::string> development_url;
  std::optional<std::string> before_development_command;
  std::optional<std::string> before_build_command;
  std::optional<std::vector<std::string>> features;
  bool remove_unused_commands = false;
};

// ---- Bundle section (packaging data) -------------------------------------

// How a Windows installer provides the web engine's runtime. Only the fixed
// runtime carries a folder, and only it makes the platform point the engine
// loader at that folder before the engine starts.
struct DownloadBootstrapper {
  bool silent = true;
  friend bool operator==(const DownloadBootstrapper&, const DownloadBootstrapper&) = default;
};
struct EmbedBootstrapper {
  bool silent = true;
  friend bool operator==(const EmbedBootstrapper&, const EmbedBootstrapper&) = default;
};
struct OfflineInstaller {
  bool silent = true;
  friend bool operator==(const OfflineInstaller&, const OfflineInstaller&) = default;
};
struct FixedRuntime {
  std::filesystem::path folder;
  friend bool operator==(const FixedRuntime&, const FixedRuntime&) = default;
};
struct SkipRuntimeInstall {
  friend bool operator==(const SkipRuntimeInstall&, const SkipRuntimeInstall&) = default;
};
using WebEngineInstallMode =
    std::variant<DownloadBootstrapper, EmbedBootstrapper, OfflineInstaller, FixedRuntime, SkipRuntimeInstall>;

struct WindowsBundleSettings {
  WebEngineInstallMode web_engine_install_mode = DownloadBootstrapper{};
  std::optional<std::string> certificate_thumbprint;
  std::optional<std::string> digest_algorithm;
  std::optional<std::string> timestamp_url;
  bool timestamp_with_tsp = false;
  bool allow_downgrades = true;
  std::optional<std::string> sign_command;
};

struct Position {
  std::uint32_t x = 0;
  std::uint32_t y = 0;
  friend bool operator==(const Position&, const Position&) = default;
};
struct Size {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// The layout of the disk image's window.
struct DiskImageSettings {
  std::optional<std::filesystem::path> background;
  Size window_size{660, 400};
  std::optional<Position> window_position;
  Position app_position{180, 170};
  Position applications_folder_position{480, 170};
};

struct MacosBundleSettings {
  std::optional<std::vector<std::string>> frameworks;
  std::unordered_map<std::string, std::filesystem::path> files;  // bundle path -> source
  std::string minimum_system_version = "10.13";
  std::optional<std::string> signing_identity;
  std::optional<std::filesystem::path> entitlements;
  DiskImageSettings disk_image;
};

struct IosBundleSettings {
  std::optional<std::vector<std::string>> frameworks;
  std::optional<std::string> development_team;
  std::string minimum_system_version = "14.0";
};

struct DebianPackageSettings {
  std::optional<std::vector<std::string>> depends;
  std::optional<std::vector<std::string>> recommends;
  std::optional<std::vector<std::string>> provides;
  std::optional<std::vector<std::string>> conflicts;
  std::optional<std::vector<std::string>> replaces;
  std::unordered_map<std::string, std::filesystem::path> files;  // package path -> source
  std::optional<std::string> section;
  std::optional<std::string> priority;
  std::optional<std::filesystem::path> desktop_template;
};

struct AppImageSettings {
  bool bundle_media_framework = false;
  std::unordered_map<std::string, std::filesystem::path> files;
};

struct LinuxBundleSettings {
  // The packager's release of one upstream version ("0.1.0-1").
  std::string package_release = "1";
  DebianPackageSettings deb;
  AppImageSettings appimage;
};

struct AndroidBundleSettings {
  std::uint32_t min_sdk_version = 24;
  std::optional<std::uint32_t> version_code;
};

struct BundleSection {
  // Bundle icons, relative to the settings' folder, in the packagers' order.
  std::vector<std::string> icon;
  // On: the packaging tools make bundles for this program.
  bool active = false;
  bool create_updater_artifacts = false;
  bool use_local_tools_folder = false;
  std::optional<std::vector<std::string>> targets;
  std::optional<std::string> publisher;
  std::optional<std::string> homepage;
  std::optional<std::string> copyright;
  std::optional<std::string> category;
  std::optional<std::string> short_description;
  std::optional<std::string> long_description;
  std::optional<std::vector<std::string>> resources;
  std::optional<std::vector<std::string>> external_binaries;
  WindowsBundleSettings windows;
  MacosBundleSettings macos;
  IosBundleSettings ios;
  LinuxBundleSettings linux_settings;
  AndroidBundleSettings android;
};

// ---- The whole record ----------------------------------------------------

struct AppSettings {
  // Reverse-domain name of the application; the one identity text that must
  // be there, since folders of the application's own are named by it.
  std::string identifier;
  std::optional<std::string> product_name;
  std::optional<std::string> version;
  std::optional<std::string> main_binary_name;
  std::optional<std::string> schema;
  AppSection app;
  BuildSection build;
  BundleSection bundle;
  // A command group's name -> its settings as a JSON text.
  std::unordered_map<std::string, std::string> plugins;
};

// What the settings ask of every web view the platform sets up and of the
// answers of the built-in origin, read in one place so that each engine
// applies the same rules.
struct WebViewSecurityPlan {
  // The Content-Security-Policy header of built-in origin answers; absent:
  // no header, and no script or style hashes are merged into one.
  std::optional<std::string> content_security_policy;
  // Inject the script that freezes Object.prototype before the page's own.
  bool freeze_prototype = false;
  // The bridge pattern's name, as the injected scripts give it.
  std::string_view bridge_pattern;
  // Define the global page object (with the context's global-API scripts).
  bool global_page_object = false;
};

inline WebViewSecurityPlan web_view_security_plan(const AppSettings& settings) {
  const SecuritySettings& security = settings.app.security;
  return WebViewSecurityPlan{
      .content_security_policy = security.content_security_policy,
      .freeze_prototype = security.freeze_prototype,
      .bridge_pattern = bridge_pattern_name(security.pattern),
      .global_page_object = settings.app.global_page_object,
  };
}

}  // namespace vitrine
