#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "context_parts.h"
#include "vitrine/settings.h"

namespace quorvane {
namespace {

class AppSettingsTest : public ::testing::Test {
 protected:
  vitrine::AppSettings settings = build_app_settings();
};

TEST_F(AppSettingsTest, IdentityNamesTheProduct) {
  // The identifier names the web engine's profile folder: a change would
  // leave every user's cookies and storage behind.
  EXPECT_EQ(settings.identifier, "com.zintrova");
  ASSERT_TRUE(settings.product_name.has_value());
  EXPECT_EQ(*settings.product_name, "Quorvane");
  ASSERT_TRUE(settings.version.has_value());
  EXPECT_EQ(*settings.version, "0.1.0");
  EXPECT_FALSE(settings.main_binary_name.has_value());
  EXPECT_FALSE(settings.schema.has_value());
}

TEST_F(AppSettingsTest, AppSectionDeclaresNoWindowTrayOrGlobalObject) {
  // Only the setup routine opens a window; none comes from the settings.
  EXPECT_TRUE(settings.app.windows.empty());
  EXPECT_FALSE(settings.app.tray_icon.has_value());
  EXPECT_FALSE(settings.app.global_page_object);
  EXPECT_FALSE(settings.app.macos_private_api);
  EXPECT_FALSE(settings.app.gtk_unique_application);
}

TEST_F(AppSettingsTest, SecuritySettingsAddNothingAndGrantNothing) {
  const vitrine::SecuritySettings& security = settings.app.security;
  EXPECT_FALSE(security.content_security_policy.has_value());
  EXPECT_FALSE(security.development_content_security_policy.has_value());
  EXPECT_FALSE(security.freeze_prototype);
  EXPECT_FALSE(security.keep_builtin_page_policy_unmodified);
  // No protocol serves local files, whatever the scope would say.
  EXPECT_FALSE(security.asset_protocol.enabled);
  EXPECT_TRUE(security.asset_protocol.scope.empty());
  EXPECT_TRUE(std::holds_alternative<vitrine::BrownfieldPattern>(security.pattern));
  EXPECT_EQ(vitrine::bridge_pattern_name(security.pattern), "brownfield");
  EXPECT_TRUE(security.capabilities.empty());
  EXPECT_FALSE(security.headers.has_value());
}

TEST_F(AppSettingsTest, WebViewsGetNoPolicyNoFreezingAndThePlainBridge) {
  const vitrine::WebViewSecurityPlan plan = vitrine::web_view_security_plan(settings);
  EXPECT_FALSE(plan.content_security_policy.has_value());
  EXPECT_FALSE(plan.freeze_prototype);
  EXPECT_EQ(plan.bridge_pattern, "brownfield");
  EXPECT_FALSE(plan.global_page_object);
}

TEST(WebViewSecurityPlan, FollowsTheSettings) {
  vitrine::AppSettings settings;
  settings.app.security.content_security_policy = "default-src 'self'";
  settings.app.security.freeze_prototype = true;
  settings.app.security.pattern = vitrine::IsolationPattern{"isolation"};
  settings.app.global_page_object = true;
  const vitrine::WebViewSecurityPlan plan = vitrine::web_view_security_plan(settings);
  EXPECT_EQ(plan.content_security_policy, "default-src 'self'");
  EXPECT_TRUE(plan.freeze_prototype);
  EXPECT_EQ(plan.bridge_pattern, "isolation");
  EXPECT_TRUE(plan.global_page_object);
}

TEST(BridgePattern, NamesBothPatterns) {
  EXPECT_EQ(vitrine::bridge_pattern_name(vitrine::BrownfieldPattern{}), "brownfield");
  EXPECT_EQ(vitrine::bridge_pattern_name(vitrine::IsolationPattern{"isolation"}), "isolation");
}

TEST_F(AppSettingsTest, FrontEndFolderIsTheRelativePathOfTheBuiltInPage) {
  EXPECT_EQ(settings.build.frontend_folder, std::filesystem::path("../src"));
  EXPECT_TRUE(settings.build.frontend_folder.is_relative());
  EXPECT_EQ(settings.build.frontend_folder.generic_string(), "../src");
  EXPECT_FALSE(settings.build.development_url.has_value());
  EXPECT_FALSE(settings.build.before_development_command.has_value());
  EXPECT_FALSE(settings.build.before_build_command.has_value());
  EXPECT_FALSE(settings.build.features.has_value());
  EXPECT_FALSE(settings.build.remove_unused_commands);
}

TEST_F(AppSettingsTest, IconListKeepsItsOrderAndEntriesExactly) {
  const std::vector<std::string> expected = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                                             "icons/icon.icns", "icons/icon.ico"};
  EXPECT_EQ(settings.bundle.icon, expected);
}

TEST_F(AppSettingsTest, IconListNamesFilesThatExist) {
  // The packagers read these paths relative to the settings' folder, which
  // is the program's folder here.
  for (const std::string& icon : settings.bundle.icon)
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(QUORVANE_DESKTOP_DIR) / icon)) << icon;
}

TEST_F(AppSettingsTest, BundleSectionStandsAtItsDefaults) {
  const vitrine::BundleSection& bundle = settings.bundle;
  EXPECT_TRUE(bundle.active);
  EXPECT_FALSE(bundle.create_updater_artifacts);
  EXPECT_FALSE(bundle.use_local_tools_folder);
  EXPECT_FALSE(bundle.targets.has_value());
  EXPECT_FALSE(bundle.publisher.has_value());
  EXPECT_FALSE(bundle.homepage.has_value());
  EXPECT_FALSE(bundle.copyright.has_value());
  EXPECT_FALSE(bundle.category.has_value());
  EXPECT_FALSE(bundle.short_description.has_value());
  EXPECT_FALSE(bundle.long_description.has_value());
  EXPECT_FALSE(bundle.resources.has_value());
  EXPECT_FALSE(bundle.external_binaries.has_value());
}

TEST_F(AppSettingsTest, WindowsInstallModeLeavesTheEngineLoaderAlone) {
  // Only a fixed runtime would point the engine loader at a folder of its own.
  EXPECT_FALSE(std::holds_alternative<vitrine::FixedRuntime>(settings.bundle.windows.web_engine_install_mode));
  EXPECT_EQ(settings.bundle.windows.web_engine_install_mode,
            vitrine::WebEngineInstallMode(vitrine::DownloadBootstrapper{true}));
}

TEST_F(AppSettingsTest, PackagingSubsectionsHaveTheirDefaults) {
  const vitrine::MacosBundleSettings& macos = settings.bundle.macos;
  EXPECT_EQ(macos.minimum_system_version, "10.13");
  EXPECT_EQ(macos.disk_image.window_size, (vitrine::Size{660, 400}));
  EXPECT_EQ(macos.disk_image.app_position, (vitrine::Position{180, 170}));
  EXPECT_EQ(macos.disk_image.applications_folder_position, (vitrine::Position{480, 170}));
  EXPECT_FALSE(macos.disk_image.window_position.has_value());
  EXPECT_TRUE(macos.files.empty());
  EXPECT_EQ(settings.bundle.ios.minimum_system_version, "14.0");
  EXPECT_EQ(settings.bundle.android.min_sdk_version, 24U);
  EXPECT_FALSE(settings.bundle.android.version_code.has_value());
}

TEST_F(AppSettingsTest, LinuxPackageReleaseIsOne) {
  // The Debian package is versioned "0.1.0-1" from this and the version.
  EXPECT_EQ(settings.bundle.linux_settings.package_release, "1");
  EXPECT_FALSE(settings.bundle.linux_settings.deb.depends.has_value());
  EXPECT_TRUE(settings.bundle.linux_settings.deb.files.empty());
  EXPECT_TRUE(settings.bundle.linux_settings.appimage.files.empty());
}

TEST_F(AppSettingsTest, NoPluginSettings) { EXPECT_TRUE(settings.plugins.empty()); }

}  // namespace
}  // namespace quorvane
