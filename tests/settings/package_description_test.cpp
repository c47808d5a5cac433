#include <gtest/gtest.h>

#include <string>

#include "context_parts.h"
#include "vitrine/package.h"
#include "vitrine/thread.h"

namespace quorvane {
namespace {

TEST(PackageDescription, CarriesTheParsedVersionAndFixedTexts) {
  const std::string version_text(package_version_text());
  EXPECT_EQ(version_text, "0.1.0");
  const vitrine::PackageDescription package = build_package_description(version_text);
  EXPECT_EQ(package.name, "Quorvane");
  EXPECT_EQ(package.version, (vitrine::SemanticVersion{0, 1, 0, {}, {}}));
  EXPECT_EQ(vitrine::format_semantic_version(package.version), "0.1.0");
  EXPECT_TRUE(package.version.pre_release.empty());
  EXPECT_TRUE(package.version.build.empty());
  EXPECT_EQ(package.authors, "Quorvane");
  EXPECT_EQ(package.short_name, "quorvane");
  EXPECT_EQ(package.description, "Quorvane desktop and mobile webview app, plus the qv CLI.");
  EXPECT_EQ(package.description.size(), 57U);
  EXPECT_EQ(package.description.back(), '.');
}

TEST(PackageDescription, VersionThatDoesNotParseFailsTheBuildingThread) {
  // On the context thread a bad version is a failure of that thread, which
  // the start-up sequence turns into the fatal exit.
  testing::internal::CaptureStderr();
  auto spawned = vitrine::spawn_named_thread("package description", 1 << 20, [] {
    (void)build_package_description("0.1");
    return 0;
  });
  ASSERT_TRUE(spawned.has_value());
  auto joined = spawned.value().join();
  const std::string report = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(joined.has_error());
  EXPECT_EQ(joined.error().kind(), vitrine::ErrorKind::ThreadFailed);
  EXPECT_NE(report.find("thread 'package description' failed"), std::string::npos) << report;
  EXPECT_NE(report.find("missing patch version number at position 3"), std::string::npos) << report;
}

}  // namespace
}  // namespace quorvane
