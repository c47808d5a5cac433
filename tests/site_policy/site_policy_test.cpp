// The site check and both handlers over the table of addresses.

#include "site_policy.h"

#include <gtest/gtest.h>

#include <string>

#include "site_cases.h"
#include "vitrine/url.h"

namespace quorvane {
namespace {

using test::site_cases;
using test::Verdict;

// Quotes the address so that an empty or whitespace-only address stays visible in the failure
// trace.
std::string shown(std::string_view address) { return "address \"" + std::string(address) + "\""; }

TEST(SitePolicyTest, SiteAddressIsOnTheSite) {
  // Pins the lengths of site_host and site_url, so any edit to either constant fails here first.
  // Parsing site_url and comparing href with it checks that the constant is already in the
  // parser's normalized form, which is the form the site check sees.
  EXPECT_EQ(site_host.size(), 12U);
  EXPECT_EQ(site_url.size(), 21U);
  auto url = vitrine::parse_url(site_url);
  ASSERT_TRUE(url.has_value());
  EXPECT_EQ(url.value().href(), site_url);
  EXPECT_TRUE(is_site_url(url.value()));
}

TEST(SitePolicyTest, SiteCheckAndNavigationFollowTheTable) {
  for (const auto& row : site_cases()) {
    SCOPED_TRACE(shown(row.address) + ": " + std::string(row.why));
    auto url = vitrine::parse_url(row.address);
    // Invalid rows must be refused by the parser itself. The streamed href is built only when the
    // expectation fails, which is when parsing succeeded, so value() is then available.
    if (row.verdict == Verdict::kInvalid) {
      EXPECT_TRUE(url.has_error()) << "parsed as " << url.value().href();
      continue;
    }
    ASSERT_TRUE(url.has_value());
    // For every row, navigation must give the same verdict as the site check.
    const bool on_site = row.verdict == Verdict::kOnSite;
    EXPECT_EQ(is_site_url(url.value()), on_site) << "href " << url.value().href();
    EXPECT_EQ(allow_navigation(url.value()), on_site);
  }
}

// Counts the releases of the engine objects a request came with.
struct ReleaseCounter {
  int first = 0;
  int second = 0;
};

// Each reference gets a counter field as its opaque pointer and a callback that increments it. The
// test can then count how many times the handler released each engine object.
vitrine::WindowFeatures features_counted_by(ReleaseCounter& counter) {
  vitrine::WindowFeatures features;
  features.size = vitrine::LogicalSize{640, 480};
  features.first_reference = vitrine::EngineReference(&counter.first, [](void* n) { ++*static_cast<int*>(n); });
  features.second_reference = vitrine::EngineReference(&counter.second, [](void* n) { ++*static_cast<int*>(n); });
  return features;
}

TEST(SitePolicyTest, NewWindowsOpenOnlyOnTheSiteAndReleaseBothReferencesOnce) {
  for (const auto& row : site_cases()) {
    if (row.verdict == Verdict::kInvalid) continue;  // refused before any handler
    SCOPED_TRACE(shown(row.address) + ": " + std::string(row.why));
    ReleaseCounter counter;
    // The features are moved into decide_new_window. Both counts must be exactly 1 whether the
    // window is allowed or denied, so a leak and a double release both fail.
    const auto decision = decide_new_window(vitrine::parse_url(row.address).value(), features_counted_by(counter));
    EXPECT_EQ(decision,
              row.verdict == Verdict::kOnSite ? vitrine::NewWindowDecision::Allow : vitrine::NewWindowDecision::Deny);
    EXPECT_EQ(counter.first, 1);
    EXPECT_EQ(counter.second, 1);
  }
}

TEST(SitePolicyTest, NewWindowWithoutEngineObjectsReleasesNothing) {
  // Default-constructed features carry no references, so an allowed window must still succeed with
  // nothing to release.
  vitrine::WindowFeatures features;
  EXPECT_EQ(decide_new_window(vitrine::parse_url("https://quorvane.app/x").value(), std::move(features)),
            vitrine::NewWindowDecision::Allow);
}

// A URL without a host fails the check rather than comparing an empty text.
TEST(SitePolicyTest, UrlsWithoutHostAreOffSite) {
  for (std::string_view address : {"https:", "mailto:support@quorvane.app", "sc:quorvane.app", "sc:/quorvane.app"}) {
    auto url = vitrine::parse_url(address);
    // Addresses the parser refuses are skipped. Those it accepts have no host and must be judged
    // off-site.
    if (url.has_error()) continue;
    EXPECT_FALSE(is_site_url(url.value())) << address;
  }
}

}  // namespace
}  // namespace quorvane
