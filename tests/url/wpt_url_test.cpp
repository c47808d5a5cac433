// The web-platform-tests URL suite: every entry of urltestdata.json, with
// every getter, and parsing each result's href again gives the same href.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_data.h"
#include "vitrine/url.h"

namespace vitrine {
namespace {

using url_test::ExactBuffer;
using url_test::load_test_data;

std::string describe(const nlohmann::json& test) {
  std::string text = "input " + nlohmann::json(test["input"]).dump();
  if (!test["base"].is_null()) text += " base " + nlohmann::json(test["base"]).dump();
  return text;
}

// Parses the test's input against its base, both copied to exact buffers.
Result<Url> parse_test_input(const nlohmann::json& test) {
  ExactBuffer input(test["input"].get<std::string>());
  if (test["base"].is_null()) return parse_url(input.view());
  ExactBuffer base_text(test["base"].get<std::string>());
  Result<Url> base = parse_url(base_text.view());
  if (base.has_error()) return Error(ErrorKind::InvalidInput, "the test's base does not parse");
  return parse_url(input.view(), &base.value());
}

TEST(WptUrlTest, EveryEntryOfUrlTestData) {
  const nlohmann::json tests = load_test_data("urltestdata.json");
  std::size_t checked = 0;
  for (const nlohmann::json& test : tests) {
    if (!test.is_object()) continue;  // comments
    ++checked;
    SCOPED_TRACE(describe(test));
    Result<Url> parsed = parse_test_input(test);
    if (test.value("failure", false)) {
      EXPECT_TRUE(parsed.has_error()) << "parsed as " << parsed.value().href();
      continue;
    }
    if (parsed.has_error()) {
      ADD_FAILURE() << "failed to parse";
      continue;
    }
    const Url& url = parsed.value();
    EXPECT_EQ(url.href(), test["href"].get<std::string>());
    EXPECT_EQ(url.protocol(), test["protocol"].get<std::string>());
    EXPECT_EQ(url.username(), test["username"].get<std::string>());
    EXPECT_EQ(url.password(), test["password"].get<std::string>());
    EXPECT_EQ(url.host(), test["host"].get<std::string>());
    EXPECT_EQ(url.hostname(), test["hostname"].get<std::string>());
    EXPECT_EQ(url.port(), test["port"].get<std::string>());
    EXPECT_EQ(url.pathname(), test["pathname"].get<std::string>());
    EXPECT_EQ(url.search(), test["search"].get<std::string>());
    EXPECT_EQ(url.hash(), test["hash"].get<std::string>());
    if (test.contains("origin")) {
      EXPECT_EQ(url.origin().serialize(), test["origin"].get<std::string>());
    }
  }
  EXPECT_GT(checked, 0U) << "no test entries found";
}

// The serialization is a fixed point of parsing: what href says is what
// parsing it gives back, so a URL cannot change meaning on a second parse.
TEST(WptUrlTest, ParsingHrefAgainGivesTheSameHref) {
  const nlohmann::json tests = load_test_data("urltestdata.json");
  for (const nlohmann::json& test : tests) {
    if (!test.is_object()) continue;
    Result<Url> parsed = parse_test_input(test);
    if (parsed.has_error()) continue;
    SCOPED_TRACE(describe(test));
    ExactBuffer href(parsed.value().href());
    Result<Url> again = parse_url(href.view());
    if (again.has_error()) {
      ADD_FAILURE() << "href " << parsed.value().href() << " does not parse";
      continue;
    }
    EXPECT_EQ(again.value().href(), parsed.value().href());
  }
}

}  // namespace
}  // namespace vitrine
