// The origin of a URL: a (scheme, host, port) tuple for the network schemes,
// opaque for everything else.

#include <string>

#include "vitrine/url.h"

namespace vitrine {

std::string UrlOrigin::serialize() const {
  if (opaque) return "null";
  std::string text = scheme;
  text += "://";
  text += host;
  if (port) {
    text += ':';
    text += std::to_string(*port);
  }
  return text;
}

UrlOrigin Url::origin() const {
  std::string_view s = scheme();
  if (s == "blob") {
    // A blob URL's origin is that of the URL in its path, for http(s) only.
    auto inner = parse_url(pathname());
    if (inner.has_value() && (inner.value().scheme() == "http" || inner.value().scheme() == "https")) {
      return inner.value().origin();
    }
    return UrlOrigin{};
  }
  if (s == "http" || s == "https" || s == "ws" || s == "wss" || s == "ftp") {
    return UrlOrigin{false, std::string(s), std::string(hostname()), port_};
  }
  // file and every non-special scheme: an opaque origin.
  return UrlOrigin{};
}

}  // namespace vitrine
