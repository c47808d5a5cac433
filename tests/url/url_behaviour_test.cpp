// Behaviour that the shared test data does not pin down: raw bytes that are
// not UTF-8, inputs that are huge or odd, and the record's own accessors.

#include <gtest/gtest.h>

#include <string>

#include "test_data.h"
#include "vitrine/url.h"

namespace vitrine {
namespace {

using url_test::ExactBuffer;

// Copies the input into an exact-size buffer before parsing, so an out-of-bounds read is caught.
// Any parse error becomes nullopt.
std::optional<std::string> href_of(std::string_view input) {
  ExactBuffer buffer(input);
  Result<Url> url = parse_url(buffer.view());
  if (url.has_error()) return std::nullopt;
  return url.value().href();
}

// One input with the href it must serialize to.
struct BytesCase {
  std::string input;
  std::optional<std::string> href;  // nothing: a parse failure
};

// Bytes that are not UTF-8 decode to U+FFFD, one for each maximal ill-formed
// subsequence, before anything else happens (a tab inside a sequence does
// not join its bytes).
TEST(UrlBytesTest, InvalidUtf8DecodesToReplacementCharacters) {
  // U+FFFD as percent-encoded UTF-8, which is how a replaced byte shows in a path, query or
  // fragment.
  const std::string fffd = "%EF%BF%BD";
  // Worked cases: "\xe2\x82x" is a truncated three-byte sequence, so one U+FFFD and then "x".
  // "\xc0\xaf" and "\xed\xa0\x80" have lead bytes whose next byte is out of range, so every byte
  // stands alone. Replacement characters are refused in special hosts, and so are percent-decoded
  // host bytes that are not UTF-8, which makes those cases fail.
  const BytesCase cases[] = {
      {"https://h/\xff", "https://h/" + fffd},
      {"https://h/\xc3\xa9", "https://h/%C3%A9"},
      {"https://h/\xc3\t\xa9", "https://h/" + fffd + fffd},
      {"https://h/\xe2\x82", "https://h/" + fffd},
      {"https://h/\xe2\x82x", "https://h/" + fffd + "x"},
      {"https://h/\xc0\xaf", "https://h/" + fffd + fffd},
      {"https://h/\xed\xa0\x80", "https://h/" + fffd + fffd + fffd},
      {"https://h/\xf4\x90\x80\x80", "https://h/" + fffd + fffd + fffd + fffd},
      {"https://h/?\xff#\xfe", "https://h/?" + fffd + "#" + fffd},
      {"sc:\xff", "sc:" + fffd},
      {"sc://\xff/", "sc://" + fffd + "/"},
      {"https://\xff.example/", std::nullopt},
      {"https://ex%ffample/", std::nullopt},
      {"https://h\xc3/", std::nullopt},
      {"\xff:x", std::nullopt},
  };
  for (const BytesCase& c : cases) {
    // ensure_ascii with the replace handler lets dump print invalid UTF-8 as escapes instead of
    // throwing.
    EXPECT_EQ(href_of(c.input), c.href) << nlohmann::json(c.input).dump(-1, ' ', true,
                                                                        nlohmann::json::error_handler_t::replace);
  }
}

TEST(UrlBytesTest, NulAndControlBytes) {
  // The explicit lengths are needed because a literal holding NUL would otherwise stop at its
  // first NUL. NUL is percent-encoded in a path but fails the parse in a host.
  EXPECT_EQ(href_of(std::string("https://h/a\0b", 13)), "https://h/a%00b");
  EXPECT_EQ(href_of(std::string("https://h\0/", 11)), std::nullopt);
  EXPECT_EQ(href_of(std::string("\0\x01 https://h/ \x1f\0", 16)), "https://h/");
  // Tab, newline and carriage return are removed anywhere, even inside the scheme.
  EXPECT_EQ(href_of("ht\ttp\n://h\r/"), "http://h/");
  EXPECT_EQ(href_of(""), std::nullopt);
  EXPECT_EQ(href_of("   "), std::nullopt);
}

TEST(UrlBytesTest, LargeInputsStayBounded) {
  const std::string long_path(1 << 20, 'a');
  EXPECT_EQ(href_of("https://h/" + long_path)->size(), 10 + long_path.size());
  std::string dots;
  // 20000 "../" segments cannot climb above the root, so only "x" is left.
  for (int i = 0; i < 20000; ++i) dots += "../";
  EXPECT_EQ(href_of("https://h/" + dots + "x"), "https://h/x");
  std::string labels;
  for (int i = 0; i < 5000; ++i) labels += "a.";
  EXPECT_EQ(href_of("https://" + labels + "b/"), "https://" + labels + "b/");
  // 1000 nines is past 65535 and fails, while 1000 leading zeros before 8443 still give port 8443.
  EXPECT_EQ(href_of("https://h:" + std::string(1000, '9') + "/"), std::nullopt);
  EXPECT_EQ(href_of("https://h:" + std::string(1000, '0') + "8443/"), "https://h:8443/");
  // An all-digit last label makes the host an IPv4 number, and one this large fails, as does the
  // long hex one.
  EXPECT_EQ(href_of("https://" + std::string(5000, '1') + "/"), std::nullopt);
  EXPECT_EQ(href_of("https://0x" + std::string(5000, 'f') + "/"), std::nullopt);
  // ICU refuses very long labels to map; such a host fails to parse.
  EXPECT_EQ(href_of("https://" + std::string(3000, 'a') + "\xc3\xa9/"), std::nullopt);
  // Fifty ASCII letters plus é are short enough to map and come out as a punycode label.
  EXPECT_EQ(href_of("https://" + std::string(50, 'a') + "\xc3\xa9/"), "https://xn--" + std::string(50, 'a') + "-poe/");
}

// The path is scanned sixteen bytes at a time; what the path state does must
// not depend on where in a block a dot segment, a byte to encode, a
// backslash or the end of the path falls.
TEST(UrlBytesTest, PathRulesHoldAtEveryOffset) {
  // Offsets 0 to 47 put each feature at every position across three 16-byte blocks.
  for (std::size_t k = 0; k < 48; ++k) {
    const std::string a(k, 'a');
    const std::string kept = k == 0 ? "" : "/" + a;
    SCOPED_TRACE("offset " + std::to_string(k));
    EXPECT_EQ(href_of("https://h/" + a + "/./b"), "https://h" + (k == 0 ? "/" : kept) + "/b");
    EXPECT_EQ(href_of("https://h/" + a + "/%2E/b"), "https://h" + (k == 0 ? "/" : kept) + "/b");
    // For k = 0, ".." removes the empty segment, so the result is still "/b".
    EXPECT_EQ(href_of("https://h/" + a + "/../b"), "https://h/b");
    EXPECT_EQ(href_of("https://h/" + a + "/.%2e/b"), "https://h/b");
    EXPECT_EQ(href_of("https://h/" + a + "/b/.."), "https://h/" + a + "/");
    EXPECT_EQ(href_of("https://h/" + a + "\\b"), "https://h/" + a + "/b");
    // A backslash is a path separator only in special schemes, so "sc" keeps it.
    EXPECT_EQ(href_of("sc://h/" + a + "\\b"), "sc://h/" + a + "\\b");
    EXPECT_EQ(href_of("https://h/" + a + " b"), "https://h/" + a + "%20b");
    EXPECT_EQ(href_of("https://h/" + a + "\x7f"), "https://h/" + a + "%7F");
    EXPECT_EQ(href_of("https://h/" + a + "\xc3\xa9"), "https://h/" + a + "%C3%A9");
    // Dot segments are resolved only in the path: the query keeps "..", and its space is encoded.
    EXPECT_EQ(href_of("https://h/" + a + "?.. x"), "https://h/" + a + "?..%20x");
    EXPECT_EQ(href_of("https://h/" + a + "#/./"), "https://h/" + a + "#/./");
    // ".b" and ".c" are not dot segments, since only "." and ".." (with %2E forms) are.
    EXPECT_EQ(href_of("https://h/" + a + ".b/.c"), "https://h/" + a + ".b/.c");
    EXPECT_EQ(href_of("\t https://h/" + a + "\n/x \r"), "https://h/" + a + "/x");
  }
}

TEST(UrlRecordTest, HostTextIsNothingOnlyWithoutAHost) {
  // Asserts that each input parses, then turns the optional view into an owned string for
  // comparison.
  auto host_text = [](std::string_view input) -> std::optional<std::string> {
    Result<Url> url = parse_url(input);
    EXPECT_TRUE(url.has_value()) << input;
    auto host = url_host_text(url.value());
    if (!host) return std::nullopt;
    return std::string(*host);
  };
  EXPECT_EQ(host_text("https://Quorvane.APP:8443/x"), "quorvane.app");
  EXPECT_EQ(host_text("file:///etc/passwd"), "");
  EXPECT_EQ(host_text("sc://"), "");
  EXPECT_EQ(host_text("mailto:a@b"), std::nullopt);
  EXPECT_EQ(host_text("sc:/x"), std::nullopt);
  EXPECT_EQ(host_text("https://[0:0::1]/"), "[::1]");
  // Octal parts: 0300 is 192 and 0250 is 168.
  EXPECT_EQ(host_text("http://0300.0250.0.1/"), "192.168.0.1");
}

TEST(UrlRecordTest, OriginsKeepOnlyAPortThatIsNotTheDefault) {
  // Assumes each input parses, since value() is taken directly.
  auto origin = [](std::string_view input) { return parse_url(input).value().origin(); };
  EXPECT_EQ(origin("https://quorvane.app/a?b#c").serialize(), "https://quorvane.app");
  // 443 is https's default port, so it is dropped, as are credentials, path, query and fragment.
  EXPECT_EQ(origin("https://quorvane.app:443/").serialize(), "https://quorvane.app");
  EXPECT_EQ(origin("https://u:p@quorvane.app:8443/").serialize(), "https://quorvane.app:8443");
  EXPECT_EQ(origin("http://127.0.0.1:1430/").serialize(), "http://127.0.0.1:1430");
  // A blob URL takes the origin of the URL inside it, port included.
  EXPECT_EQ(origin("blob:https://a.example:81/x").serialize(), "https://a.example:81");
  const UrlOrigin tuple = origin("http://h:81/");
  EXPECT_FALSE(tuple.opaque);
  EXPECT_EQ(tuple.scheme, "http");
  EXPECT_EQ(tuple.host, "h");
  EXPECT_EQ(tuple.port, 81);
  // Each of these is opaque, including blob wrapping a file URL, and serializes as "null".
  for (std::string_view opaque : {"data:text/html,x", "file:///x", "about:blank", "sc://h/", "blob:file:///x"}) {
    EXPECT_TRUE(origin(opaque).opaque) << opaque;
    EXPECT_EQ(origin(opaque).serialize(), "null") << opaque;
  }
}

TEST(UrlRecordTest, RelativeToABase) {
  Result<Url> base = parse_url("https://u:p@quorvane.app:8443/a/b?q#f");
  ASSERT_TRUE(base.has_value());
  auto resolve = [&base](std::string_view input) -> std::optional<std::string> {
    Result<Url> url = parse_url(input, &base.value());
    if (url.has_error()) return std::nullopt;
    return url.value().href();
  };
  // An empty input keeps all of the base except the fragment.
  EXPECT_EQ(resolve(""), "https://u:p@quorvane.app:8443/a/b?q");
  EXPECT_EQ(resolve("#g"), "https://u:p@quorvane.app:8443/a/b?q#g");
  EXPECT_EQ(resolve("?r"), "https://u:p@quorvane.app:8443/a/b?r");
  EXPECT_EQ(resolve("c"), "https://u:p@quorvane.app:8443/a/c");
  EXPECT_EQ(resolve("/c"), "https://u:p@quorvane.app:8443/c");
  // A scheme-relative input takes only the scheme from the base and drops its credentials and
  // port.
  EXPECT_EQ(resolve("//evil.example/c"), "https://evil.example/c");
  EXPECT_EQ(resolve("\\\\evil.example\\c"), "https://evil.example/c");
  // A special scheme matching the base's is read as a relative path, while a different one
  // ("http") turns "evil" into the host.
  EXPECT_EQ(resolve("https:evil"), "https://u:p@quorvane.app:8443/a/evil");
  EXPECT_EQ(resolve("http:evil"), "http://evil/");
}

}  // namespace
}  // namespace vitrine
