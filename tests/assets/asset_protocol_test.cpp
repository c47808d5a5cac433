// The engine-independent half of the built-in asset protocol: which file a
// request address is answered with, and the answer's status and headers.

#include "vitrine/asset_protocol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "embedded_assets.h"

namespace {

// An address and its expected path; the content-type test reuses the two fields for a path and its
// type.
struct PathCase {
  std::string_view address;
  std::string_view path;
};

TEST(AssetRequestPath, FollowsTheOrderOfItsSteps) {
  // The steps run in this order: cut at the first "?" or "#", drop scheme, host and port, drop one
  // trailing "/", use index.html if nothing is left, drop the leading "/", then percent-decode. So
  // "/a%2F" keeps its slash, since that slash appears only after decoding, and "//" becomes "/"
  // and then "".
  const PathCase cases[] = {
      {"vitrine://localhost/", "index.html"},
      {"vitrine://localhost", "index.html"},
      {"vitrine://localhost/styles.css", "styles.css"},
      {"vitrine://localhost/a/b/", "a/b"},  // one trailing "/" dropped
      {"vitrine://localhost/a//", "a/"},    // only one
      {"vitrine://localhost//", ""},        // "/" is not empty: only the leading "/" goes
      {"vitrine://localhost/%2F", "/"},     // decoded after the trailing "/" was looked at
      {"vitrine://localhost/a%2F", "a/"},
      {"vitrine://localhost/a%20b", "a b"},
      {"vitrine://localhost/%41%4a%4A", "AJJ"},
      {"vitrine://localhost/100%", "100%"},  // a "%" without two hex digits stays
      {"vitrine://localhost/%4", "%4"},
      {"vitrine://localhost/%g1x", "%g1x"},
      {"vitrine://localhost/%00", std::string_view("\0", 1)},
      {"vitrine://localhost/x?y#z", "x"},
      {"vitrine://localhost/x#y?z", "x"},
      {"vitrine://localhost/x/?y", "x"},
      {"vitrine://localhost?/x", "index.html"},  // cut before scheme and host go
      {"vitrine://localhost#/x", "index.html"},
      {"vitrine://localhost:8080/x", "x"},
      {"vitrine://localhost/../x", "../x"},
      {"vitrine://localhost/%2e%2e/x", "../x"},
  };
  // Dot segments stay as text whether encoded or not; the lookup later treats them as any other
  // unknown path.
  for (const PathCase& c : cases) EXPECT_EQ(vitrine::asset_request_path(c.address), c.path) << c.address;
}

class BuiltInOrigin : public ::testing::Test {
 protected:
  // Each test gets a fresh source built from the embedded table, which holds index.html, main.js
  // and styles.css.
  std::unique_ptr<vitrine::AssetSource> assets = vitrine::make_asset_source(quorvane::lay_out_embedded_asset_table());
};

TEST_F(BuiltInOrigin, EveryRequestIsAnsweredWithSomeFile) {
  // Lookups are exact and case-sensitive, and a path with no matching key is answered with
  // "/index.html". A request therefore never fails while that file exists, and "%73tyles%2Ecss" is
  // served because it decodes to a key.
  const PathCase cases[] = {
      {"vitrine://localhost/", "/index.html"},
      {"vitrine://localhost", "/index.html"},
      {"vitrine://localhost/index", "/index.html"},
      {"vitrine://localhost/index.html", "/index.html"},
      {"vitrine://localhost/index.html/", "/index.html"},
      {"vitrine://localhost/main.js", "/main.js"},
      {"vitrine://localhost/styles.css", "/styles.css"},
      {"vitrine://localhost/styles.css/", "/styles.css"},
      {"vitrine://localhost/styles", "/index.html"},
      {"vitrine://localhost/STYLES.CSS", "/index.html"},
      {"vitrine://localhost/no/such/file.png", "/index.html"},
      {"vitrine://localhost/%73tyles%2Ecss", "/styles.css"},
      {"vitrine://localhost/%2Fstyles.css", "/index.html"},  // "//styles.css" is no key
      {"vitrine://localhost/../styles.css", "/index.html"},
      {"vitrine://localhost/%2e%2e/main.js", "/index.html"},
      {"vitrine://localhost/..%2Fmain.js", "/index.html"},
      {"vitrine://localhost/styles.css?v=2", "/styles.css"},
      {"vitrine://localhost/styles.css#top", "/styles.css"},
      {"vitrine://localhost/main.js?#", "/main.js"},
      {"vitrine://localhost/?file=/styles.css", "/index.html"},
      {"vitrine://localhost/%", "/index.html"},
      {"vitrine://localhost/%00", "/index.html"},
  };
  for (const PathCase& c : cases) {
    auto resolved = vitrine::resolve_asset(*assets, vitrine::asset_request_path(c.address));
    ASSERT_TRUE(resolved.has_value()) << c.address;
    EXPECT_EQ(resolved.value().path, c.path) << c.address;
    // The served bytes must equal what the source decompresses for the expected key, so a fallback
    // really carries index.html's content.
    EXPECT_EQ(resolved.value().bytes, assets->decompress_asset(c.path)) << c.address;
  }
}

// Finds a header by name, ignoring letter case, and gives its value, or nothing if it is absent;
// the first match wins.
std::optional<std::string> header(const vitrine::AssetResponse& response, std::string_view name) {
  const auto same_name = [name](const auto& h) {
    return std::equal(h.first.begin(), h.first.end(), name.begin(), name.end(),
                      [](char a, char b) { return std::tolower(a) == std::tolower(b); });
  };
  const auto found = std::find_if(response.headers.begin(), response.headers.end(), same_name);
  return found == response.headers.end() ? std::nullopt : std::optional<std::string>(found->second);
}

TEST_F(BuiltInOrigin, AnswersWithTheFileItsTypeAndTheWindowOrigin) {
  struct Case {
    std::string_view address;
    std::string_view content_type;
    std::string_view file;
  };
  const Case cases[] = {
      {"vitrine://localhost/", "text/html", "/index.html"},
      {"vitrine://localhost/main.js", "text/javascript", "/main.js"},
      {"vitrine://localhost/styles.css?x", "text/css", "/styles.css"},
  };
  // The given origin, including the literal "null", comes back unchanged as
  // Access-Control-Allow-Origin, and no Content-Security-Policy header is added.
  for (std::string_view origin : {"null", "https://quorvane.app", "http://127.0.0.1:8443"}) {
    for (const Case& c : cases) {
      const vitrine::AssetResponse response = vitrine::answer_asset_request(*assets, c.address, origin);
      EXPECT_EQ(response.status, 200);
      EXPECT_EQ(response.content_type, c.content_type);
      EXPECT_EQ(header(response, "Content-Type"), c.content_type);
      EXPECT_EQ(header(response, "Access-Control-Allow-Origin"), origin);
      EXPECT_EQ(header(response, "Content-Security-Policy"), std::nullopt);
      EXPECT_EQ(response.body, *assets->decompress_asset(c.file));
    }
  }
}

TEST(BuiltInOriginFailure, AnswersFiveHundredWithTheErrorText) {
  // A source without "/index.html" has nothing to fall back on.
  const auto empty = vitrine::make_asset_source(vitrine::EmbeddedAssetTable{});
  const vitrine::AssetResponse response = vitrine::answer_asset_request(*empty, "vitrine://localhost/app.js", "null");
  EXPECT_EQ(response.status, 500);
  EXPECT_EQ(response.content_type, "text/plain");
  // The error text names the request path as asset_request_path gives it, without the leading "/".
  EXPECT_EQ(std::string(response.body.begin(), response.body.end()), "asset not found: app.js");
  EXPECT_EQ(header(response, "Access-Control-Allow-Origin"), "null");
  EXPECT_EQ(header(response, "Content-Security-Policy"), std::nullopt);
}

TEST(AssetContentType, FollowsTheExtension) {
  // The type follows the extension of the last path segment. A name that is only an extension,
  // such as "/.html", a dot in a directory name, or no extension at all gives
  // application/octet-stream.
  const PathCase cases[] = {
      {"/index.html", "text/html"},
      {"/main.js", "text/javascript"},
      {"/styles.css", "text/css"},
      {"/a/b/data.json", "application/json"},
      {"/logo.svg", "image/svg+xml"},
      {"/icon.png", "image/png"},
      {"/README", "application/octet-stream"},
      {"/.html", "application/octet-stream"},
      {"/dir.css/file", "application/octet-stream"},
  };
  for (const PathCase& c : cases) EXPECT_EQ(vitrine::asset_content_type(c.address), c.path) << c.address;
}

}  // namespace
