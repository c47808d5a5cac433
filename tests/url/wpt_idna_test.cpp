// Host mapping cases of the web-platform-tests (IdnaTestV2.json from Unicode's
// UTS #46 tests, and toascii.json), run as the web-platform-tests run them:
// "https://" + input + "/x" is parsed and its host compared.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "expected_idna_failures.h"
#include "test_data.h"
#include "vitrine/url.h"

namespace vitrine {
namespace {

using url_test::ExactBuffer;
using url_test::load_test_data;

// The host the case expects, or nothing when the URL must not parse.
std::optional<std::string> expected_host(const nlohmann::json& test) {
  if (test["output"].is_null()) return std::nullopt;
  return test["output"].get<std::string>();
}

std::optional<std::string> host_of(const std::string& input) {
  ExactBuffer text("https://" + input + "/x");
  Result<Url> url = parse_url(text.view());
  if (url.has_error()) return std::nullopt;
  return std::string(url.value().host());
}

std::string show(const std::optional<std::string>& host) { return host ? "\"" + *host + "\"" : "failure"; }

void run_host_cases(const std::string& file) {
  const nlohmann::json tests = load_test_data(file);
  std::map<std::string_view, const url_test::ExpectedIdnaFailure*> expected_failures;
  for (const auto& failure : url_test::expected_idna_failures()) expected_failures[failure.input] = &failure;
  for (const nlohmann::json& test : tests) {
    if (!test.is_object()) continue;
    const std::string input = test["input"].get<std::string>();
    // As in the web-platform-tests: an empty host cannot be put through a URL.
    if (input.empty()) continue;
    const std::optional<std::string> expected = expected_host(test);
    const std::optional<std::string> actual = host_of(input);
    const std::string shown = file + ": " + nlohmann::json(input).dump();
    auto known = expected_failures.find(input);
    if (known == expected_failures.end()) {
      EXPECT_EQ(actual, expected) << shown << " expected " << show(expected) << ", got " << show(actual);
      continue;
    }
    // Pinned to what ICU 72 does: mostly a refusal, so a host that newer
    // data accepts fails to parse here and cannot pass for any site.
    const auto& icu72 = known->second->icu72_host;
    const std::optional<std::string> pinned = icu72 ? std::optional<std::string>(*icu72) : std::nullopt;
    EXPECT_EQ(actual, pinned) << shown << " (listed as differing with ICU 72) gave " << show(actual)
                              << "; if ICU was updated, drop it from the list";
  }
}

// A listed input that the data no longer has is a stale entry.
TEST(WptIdnaTest, EveryListedDifferenceIsInTheData) {
  std::set<std::string> inputs;
  for (const char* file : {"IdnaTestV2.json", "toascii.json"}) {
    for (const nlohmann::json& test : load_test_data(file)) {
      if (test.is_object()) inputs.insert(test["input"].get<std::string>());
    }
  }
  for (const auto& failure : url_test::expected_idna_failures()) {
    EXPECT_EQ(inputs.count(std::string(failure.input)), 1U) << nlohmann::json(std::string(failure.input)).dump();
  }
}

TEST(WptIdnaTest, IdnaTestV2) { run_host_cases("IdnaTestV2.json"); }

TEST(WptIdnaTest, ToAscii) { run_host_cases("toascii.json"); }

}  // namespace
}  // namespace vitrine
