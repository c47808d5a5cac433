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
  auto alone = vitrine::parse_url(input);
  if (alone.has_value()) check_round_trip(alone.value());
  for (int which = 0; which < 4; ++which) {
    auto relative = vitrine::parse_url(input, &*base(which));
    if (relative.has_value()) check_round_trip(relative.value());
  }
  return 0;
}
