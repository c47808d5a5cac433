// Fuzzes the URL parser: any bytes give a URL or a failure, and every URL's
// href parses again to the same href with the same components. Each input
// is parsed alone and against bases of each kind (special, file,
// non-special with a host, and one with an opaque path).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "percent_encode.h"
#include "url_scan.h"
#include "vitrine/url.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fputs(what, stderr);
  std::fputc('\n', stderr);
  std::abort();
}

void check_round_trip(const vitrine::Url& url) {
  // The setters of the URL API rely on these pieces adding up to href.
  const std::string& href = url.href();
  if (href.compare(0, url.protocol().size(), url.protocol()) != 0) fail("protocol is not href's start");
  if (url.hash().size() > href.size() || url.search().size() > href.size()) fail("component longer than href");

  auto again = vitrine::parse_url(href);
  if (again.has_error()) fail("href does not parse");
  const vitrine::Url& second = again.value();
  if (second.href() != href) fail("href changes when parsed again");
  if (second.username() != url.username() || second.password() != url.password() || second.host() != url.host() ||
      second.port() != url.port() || second.pathname() != url.pathname() || second.search() != url.search() ||
      second.hash() != url.hash()) {
    fail("components change when href is parsed again");
  }
  if (url_host_text(second).has_value() != url_host_text(url).has_value()) fail("host appears or vanishes");
}

// The path scan (sixteen bytes at a time) against the rule it implements,
// one byte at a time.
void check_path_scan(std::string_view input, std::size_t p, bool special) {
  using namespace vitrine::url_detail;
  std::size_t stop = p;
  bool simple = true;
  bool segment_start = true;
  for (; stop < input.size() && input[stop] != '?' && input[stop] != '#'; ++stop) {
    const auto c = static_cast<unsigned char>(input[stop]);
    const bool slash = c == '/' || (special && c == '\\');
    if (in_encode_set(c, kPath) || (special && c == '\\')) simple = false;
    if (segment_start && (c == '.' || c == '%')) simple = false;
    segment_start = slash;
  }
  const PathScan scanned = scan_path(input, p, special, false);
  if (scanned.stop != stop) fail("path scan: wrong end");
  if (scanned.simple != simple) fail("path scan: wrong verdict");
}

const std::optional<vitrine::Url>& base(int which) {
  static const std::optional<vitrine::Url> bases[] = {
      vitrine::parse_url("https://user:pass@quorvane.app:8443/a/b/c?q#f").value(),
      vitrine::parse_url("file:///C:/dir/file").value(),
      vitrine::parse_url("sc://host/a/b").value(),
      vitrine::parse_url("sc:opaque?q").value(),
  };
  return bases[which];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  for (std::size_t p : {std::size_t{0}, std::size_t{1}, std::size_t{9}, std::size_t{17}}) {
    if (p > size) break;
    check_path_scan(input, p, true);
    check_path_scan(input, p, false);
  }
  auto alone = vitrine::parse_url(input);
  if (alone.has_value()) check_round_trip(alone.value());
  for (int which = 0; which < 4; ++which) {
    auto relative = vitrine::parse_url(input, &*base(which));
    if (relative.has_value()) check_round_trip(relative.value());
  }
  return 0;
}
