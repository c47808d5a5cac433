#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "vitrine/package.h"

namespace vitrine {
namespace {

using Identifiers = std::vector<std::string>;

struct ValidCase {
  std::string text;
  SemanticVersion expected;
};

std::string chain(const std::string& identifier, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i > 0 ? "." : "") + identifier;
  return text;
}

std::vector<ValidCase> valid_cases() {
  return {
      {"0.1.0", {0, 1, 0, {}, {}}},
      {"0.0.0", {0, 0, 0, {}, {}}},
      {"10.20.30", {10, 20, 30, {}, {}}},
      {"18446744073709551615.18446744073709551615.18446744073709551615", {UINT64_MAX, UINT64_MAX, UINT64_MAX, {}, {}}},
      {"1.0.0-alpha", {1, 0, 0, {"alpha"}, {}}},
      {"1.0.0-alpha.1", {1, 0, 0, {"alpha", "1"}, {}}},
      {"1.0.0-0", {1, 0, 0, {"0"}, {}}},
      {"1.0.0-0A.is.legal", {1, 0, 0, {"0A", "is", "legal"}, {}}},
      {"1.0.0-alpha0.valid", {1, 0, 0, {"alpha0", "valid"}, {}}},
      {"1.0.0-alpha.0valid", {1, 0, 0, {"alpha", "0valid"}, {}}},
      {"1.0.0--", {1, 0, 0, {"-"}, {}}},
      {"1.2.3----RC-SNAPSHOT.12.9.1--.12+788", {1, 2, 3, {"---RC-SNAPSHOT", "12", "9", "1--", "12"}, {"788"}}},
      // A numeric pre-release identifier is compared as a number but kept as
      // text, so it has no size limit.
      {"1.0.0-123456789012345678901234567890", {1, 0, 0, {"123456789012345678901234567890"}, {}}},
      {"1.0.0+build.1", {1, 0, 0, {}, {"build", "1"}}},
      // Build metadata may have leading zeros; it is not a number.
      {"1.0.0+0.build.001", {1, 0, 0, {}, {"0", "build", "001"}}},
      {"1.0.0-rc.1+build.1-aef", {1, 0, 0, {"rc", "1"}, {"build", "1-aef"}}},
      {"2.0.0-DEV-SNAPSHOT+exp.sha.5114f85", {2, 0, 0, {"DEV-SNAPSHOT"}, {"exp", "sha", "5114f85"}}},
      {"1.0.0-" + chain("a", 5000), {1, 0, 0, Identifiers(5000, "a"), {}}},
      {"1.0.0-" + chain("7", 2000) + "+" + chain("007", 2000),
       {1, 0, 0, Identifiers(2000, "7"), Identifiers(2000, "007")}},
  };
}

TEST(SemanticVersion, ParsesEveryPartOfValidVersions) {
  for (const ValidCase& row : valid_cases()) {
    SCOPED_TRACE(row.text.substr(0, 80));
    auto parsed = parse_semantic_version(row.text);
    ASSERT_TRUE(parsed.has_value()) << parsed.error().text();
    EXPECT_EQ(parsed.value(), row.expected);
  }
}

TEST(SemanticVersion, FormatsBackToTheSameText) {
  for (const ValidCase& row : valid_cases()) {
    SCOPED_TRACE(row.text.substr(0, 80));
    EXPECT_EQ(format_semantic_version(row.expected), row.text);
  }
}

struct InvalidCase {
  std::string text;
  std::string message;
};

TEST(SemanticVersion, RejectsInvalidTextsNamingWhatAndWhere) {
  const std::vector<InvalidCase> cases = {
      {"", "empty version text"},
      {"1", "missing minor version number at position 1"},
      {"1.", "missing minor version number at position 2"},
      {"0.1", "missing patch version number at position 3"},
      {"1.2.", "missing patch version number at position 4"},
      {"1..3", "unexpected character '.', expected the minor version number at position 2"},
      {"v1.2.3", "unexpected character 'v', expected the major version number at position 0"},
      {" 1.2.3", "unexpected character ' ', expected the major version number at position 0"},
      {"-1.2.3", "unexpected character '-', expected the major version number at position 0"},
      {"1.2.-3", "unexpected character '-', expected the patch version number at position 4"},
      {"1,2.3", "unexpected character ',', expected '.' before the minor version number at position 1"},
      {"01.2.3", "leading zero in the major version number at position 0"},
      {"1.02.3", "leading zero in the minor version number at position 2"},
      {"1.2.03", "leading zero in the patch version number at position 4"},
      {"00.0.0", "leading zero in the major version number at position 0"},
      {"18446744073709551616.0.0", "major version number does not fit in 64 bits at position 0"},
      {"1.99999999999999999999.0", "minor version number does not fit in 64 bits at position 2"},
      {"1.2.184467440737095516150", "patch version number does not fit in 64 bits at position 4"},
      {"1.2.3-", "empty pre-release identifier at position 6"},
      {"1.2.3+", "empty build metadata identifier at position 6"},
      {"1.2.3-+build", "empty pre-release identifier at position 6"},
      {"1.2.3-alpha.", "empty pre-release identifier at position 12"},
      {"1.2.3-alpha..1", "empty pre-release identifier at position 12"},
      {"1.2.3-.alpha", "empty pre-release identifier at position 6"},
      {"1.2.3-alpha+", "empty build metadata identifier at position 12"},
      {"1.2.3+build..1", "empty build metadata identifier at position 12"},
      {"1.2.3+build.", "empty build metadata identifier at position 12"},
      {"1.2.3-01", "leading zero in numeric pre-release identifier at position 6"},
      {"1.2.3-alpha.007", "leading zero in numeric pre-release identifier at position 12"},
      {"1.2.3.4", "unexpected character '.' at position 5"},
      {"1.2.3 ", "unexpected character ' ' at position 5"},
      {"1.2.3-alpha_beta", "unexpected character '_' in pre-release at position 11"},
      {"1.2.3-alpha+b+c", "unexpected character '+' in build metadata at position 13"},
      {"1.2.3-\xc3\xa9", "unexpected character byte 0xc3 in pre-release at position 6"},
      {"1.2.3+\n", "unexpected character byte 0x0a in build metadata at position 6"},
      {std::string("1.2.3\0", 6), "unexpected character byte 0x00 at position 5"},
      {"1.0.0-" + chain("a", 3000) + ".", "empty pre-release identifier at position 6006"},
  };
  for (const InvalidCase& row : cases) {
    SCOPED_TRACE(row.text.substr(0, 80));
    auto parsed = parse_semantic_version(row.text);
    ASSERT_TRUE(parsed.has_error()) << format_semantic_version(parsed.value());
    EXPECT_EQ(parsed.error().kind(), ErrorKind::Version);
    EXPECT_EQ(parsed.error().text(), row.message);
  }
}

TEST(SemanticVersion, ParsesOnlyTheGivenViewNotWhatFollowsIt) {
  // The text need not be NUL-terminated: a view into a longer buffer ends
  // where the view ends.
  const std::string buffer = "1.2.34xyz";
  auto parsed = parse_semantic_version(std::string_view(buffer).substr(0, 5));
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed.value(), (SemanticVersion{1, 2, 3, {}, {}}));
}

TEST(SemanticVersion, EqualityLooksAtEveryPart) {
  const SemanticVersion base{1, 2, 3, {"rc", "1"}, {"b"}};
  EXPECT_EQ(parse_semantic_version("1.2.3-rc.1+b").value(), base);
  EXPECT_NE(parse_semantic_version("1.2.3-rc.1").value(), base);
  EXPECT_NE(parse_semantic_version("1.2.3-rc.1+c").value(), base);
  EXPECT_NE(parse_semantic_version("1.2.3-rc1+b").value(), base);
  EXPECT_NE(parse_semantic_version("1.2.4-rc.1+b").value(), base);
}

}  // namespace
}  // namespace vitrine
