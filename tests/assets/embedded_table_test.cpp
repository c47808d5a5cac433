// The program's embedded asset table as the build lays it out from src/.

#include <glib.h>
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "embedded_assets.h"
#include "site_policy.h"
#include "vitrine/assets.h"

namespace {

std::string page_file(std::string_view name) {
  // Opens the file in binary mode so CR LF bytes are kept as stored. A file that cannot be opened
  // reads as nothing, which the size checks then catch.
  std::ifstream in(std::string(QUORVANE_PAGE_FOLDER) + "/" + std::string(name), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

struct PageFileCase {
  std::string_view path;
  std::string_view file;
  std::size_t size;
};
// Sizes are byte counts that include every CR LF pair.
constexpr std::array<PageFileCase, 3> page_files = {{
    {"/index.html", "index.html", 760},
    {"/main.js", "main.js", 51},
    {"/styles.css", "styles.css", 458},
}};

TEST(BuiltInPage, FilesHaveTheirSizesAndCrlfLineEnds) {
  for (const PageFileCase& file : page_files) {
    const std::string bytes = page_file(file.file);
    EXPECT_EQ(bytes.size(), file.size) << file.file;
    ASSERT_TRUE(bytes.ends_with("\r\n")) << file.file;
    // Every LF must follow a CR. `at > 0` guards a file that starts with a bare LF, which would
    // otherwise read before the buffer.
    for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
      EXPECT_TRUE(at > 0 && bytes[at - 1] == '\r') << file.file << " at byte " << at;
  }
}

TEST(BuiltInPage, PointsAtTheSiteOfTheSitePolicy) {
  const std::string url(quorvane::site_url);
  const std::string host(quorvane::site_host);
  EXPECT_EQ(page_file("main.js"), "window.location.replace(\"" + url + "\");\r\n");
  const std::string html = page_file("index.html");
  EXPECT_NE(html.find("<meta http-equiv=\"refresh\" content=\"0; url=" + url + "\" />"), std::string::npos);
  EXPECT_NE(html.find("<p>Opening <a href=\"" + url + "\">" + host + "</a>.</p>"), std::string::npos);
}

TEST(BuiltInPage, HasTheTwentyThreeLinesAndTheBanner) {
  const std::string html = page_file("index.html");
  std::vector<std::string> lines;
  std::istringstream in(html);
  // getline drops the LF, and substr drops the last remaining character, which the CR LF test
  // requires to be the CR.
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.size() - 1));
  ASSERT_EQ(lines.size(), 23u);
  EXPECT_EQ(lines[0], "<!doctype html>");
  EXPECT_EQ(lines[12], "      <pre aria-label=\"Quorvane\">");
  // The banner is a box 40 columns wide. The title line is 1 + 14 + 8 + 16 + 1 = 40 characters.
  const std::string edge(40, ':');
  const std::string blank = ":" + std::string(38, ' ') + ":";
  EXPECT_EQ(lines[13], edge);
  EXPECT_EQ(lines[14], blank);
  EXPECT_EQ(lines[15], ":" + std::string(14, ' ') + "QUORVANE" + std::string(16, ' ') + ":");
  EXPECT_EQ(lines[16], blank);
  EXPECT_EQ(lines[17], edge);
  EXPECT_EQ(lines[18], "      </pre>");
}

class EmbeddedTable : public ::testing::Test {
 protected:
  // Each test gets its own table from the build's layout function.
  vitrine::EmbeddedAssetTable table = quorvane::lay_out_embedded_asset_table();
};

TEST_F(EmbeddedTable, EachStoredStreamDecodesToItsFile) {
  for (const PageFileCase& file : page_files) {
    const auto plain = vitrine::decompress_asset(table, file.path);
    ASSERT_TRUE(plain.has_value()) << file.path;
    EXPECT_EQ(plain->size(), file.size) << file.path;
    EXPECT_EQ(text(*plain), page_file(file.file)) << file.path;
  }
}

TEST_F(EmbeddedTable, KeysCompareExactly) {
  // None of these is a stored path. Lookups are exact byte matches, so a missing slash, other
  // case, a prefix or a trailing slash all miss.
  for (std::string_view absent : {"index.html", "/INDEX.HTML", "/Index.html", "/", "", "/index.htm", "/index.html/"}) {
    EXPECT_FALSE(vitrine::decompress_asset(table, absent).has_value()) << '"' << absent << '"';
  }
  // A key followed by a NUL byte is another key.
  EXPECT_FALSE(vitrine::decompress_asset(table, std::string_view("/main.js\0", 9)).has_value());
}

TEST_F(EmbeddedTable, IteratesInSlotOrderWithTheStoredStreams) {
  const auto source = vitrine::make_asset_source(table);
  const std::span<const vitrine::AssetEntry> entries = source->iterate();
  ASSERT_EQ(entries.size(), 3u);
  // The expected order is the order of the table's slots, which is neither alphabetical nor the
  // order of page_files.
  EXPECT_EQ(entries[0].path, "/main.js");
  EXPECT_EQ(entries[1].path, "/index.html");
  EXPECT_EQ(entries[2].path, "/styles.css");
  for (const vitrine::AssetEntry& entry : entries) {
    // The very bytes of the table: the source holds the table, not a copy of its data.
    const vitrine::AssetEntry* stored = table.files.find(entry.path);
    ASSERT_NE(stored, nullptr) << entry.path;
    // Equal pointers show the entry views the table's own bytes.
    EXPECT_EQ(entry.data.data(), stored->data.data());
    // Compares two optionals, so an absent result on both sides would also count as equal.
    EXPECT_EQ(vitrine::decompress_brotli(entry.data), source->decompress_asset(entry.path));
  }
}

TEST_F(EmbeddedTable, EveryPathLandsInItsOwnSlot) {
  // With one displacement pair, all paths share it. find returning each entry's own address then
  // shows the three paths occupy three distinct slots.
  ASSERT_EQ(table.files.displacements.size(), 1u);
  ASSERT_EQ(table.files.slots.size(), 3u);
  for (std::size_t slot = 0; slot < table.files.slots.size(); ++slot) {
    const vitrine::AssetEntry& entry = table.files.slots[slot];
    EXPECT_EQ(table.files.find(entry.path), &entry);
  }
}

// Builds a CSP source expression from a SHA-256 digest. The 32 digest bytes give 44 base64
// characters; adding 8 for 'sha256- and 1 for the closing quote makes the 53 checked below.
std::string csp_sha256(const std::string& bytes) {
  std::array<guint8, 32> digest{};
  gsize size = digest.size();
  g_autoptr(GChecksum) checksum = g_checksum_new(G_CHECKSUM_SHA256);
  g_checksum_update(checksum, reinterpret_cast<const guchar*>(bytes.data()), static_cast<gssize>(bytes.size()));
  g_checksum_get_digest(checksum, digest.data(), &size);
  g_autofree gchar* base64 = g_base64_encode(digest.data(), size);
  return "'sha256-" + std::string(base64) + "'";
}

TEST_F(EmbeddedTable, AnyPageGetsTheOneScriptHash) {
  const auto source = vitrine::make_asset_source(table);
  // The path does not matter: empty, root and unknown paths all get the same single hash.
  for (std::string_view page : {"/index.html", "/", "", "/no/such/page.html"}) {
    const std::vector<vitrine::ScriptHash> hashes = source->page_hashes(page);
    ASSERT_EQ(hashes.size(), 1u) << page;
    EXPECT_EQ(hashes[0].kind, vitrine::ScriptHashKind::Script);
    EXPECT_EQ(hashes[0].source.size(), 53u);
    EXPECT_EQ(hashes[0].source, csp_sha256(page_file("main.js")));
  }
}

TEST_F(EmbeddedTable, PageHashMapIsEmpty) {
  // Both parts of the per-page map are empty, so no page has an entry of its own there.
  EXPECT_TRUE(table.page_hashes.displacements.empty());
  EXPECT_TRUE(table.page_hashes.slots.empty());
}

}  // namespace
