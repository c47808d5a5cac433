// The site policy's verdicts agree with the web engine's own URL parser: for
// each address of the table, the engine's origin is https on the site's host
// exactly when the site check holds. A disagreement would mean the window
// loads a host other than the one the check approved.

#include <gtest/gtest.h>
#include <webkit/webkit.h>

#include <memory>
#include <string>

#include "site_cases.h"
#include "site_policy.h"

namespace quorvane {
namespace {

struct OriginUnref {
  void operator()(WebKitSecurityOrigin* origin) const { webkit_security_origin_unref(origin); }
};

bool engine_says_on_site(std::string_view address) {
  const std::string text(address);
  std::unique_ptr<WebKitSecurityOrigin, OriginUnref> origin(webkit_security_origin_new_for_uri(text.c_str()));
  const char* protocol = webkit_security_origin_get_protocol(origin.get());
  const char* host = webkit_security_origin_get_host(origin.get());
  return protocol != nullptr && host != nullptr && std::string_view(protocol) == "https" &&
         std::string_view(host) == site_host;
}

TEST(WebKitAgreementTest, EngineAndSiteCheckAgreeOnEveryAddress) {
  for (const auto& row : test::site_cases()) {
    const bool on_site = row.verdict == test::Verdict::kOnSite;
    EXPECT_EQ(engine_says_on_site(row.address), on_site) << "address \"" << row.address << "\" (" << row.why << ")";
  }
}

}  // namespace
}  // namespace quorvane
