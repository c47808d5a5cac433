#pragma once
// A URL parser following the WHATWG URL Standard.
//
// Public surface used across the platform and the program (keep it stable):
//   parse_url(input, base)  -> Result<Url>
//   Url::scheme()           -> scheme without ":", lower case
//   Url::href()             -> the serialized URL
//   url_host_text(url)      -> the serialized host, or nothing when there is none
//   Url::origin()           -> UrlOrigin; UrlOrigin::serialize() gives "null" for opaque origins
// The URL-API getters (protocol, host, hostname, port, pathname, search, hash)
// are members of Url as well.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vitrine/result.h"

namespace vitrine {

struct UrlOrigin {
  bool opaque = true;
  std::string scheme;
  std::string host;
  std::optional<std::uint16_t> port;  // explicit only when not the default
  // "scheme://host[:port]", or "null" for an opaque origin.
  std::string serialize() const;
};

class Url;

// Parses `input` against `base` (none when null). Any byte sequence gives a
// URL or an error, never an exception.
Result<Url> parse_url(std::string_view input, const Url* base = nullptr);

// The host as text, or nothing when the URL has no host.
std::optional<std::string_view> url_host_text(const Url& url);

}  // namespace vitrine

#include "vitrine/url_record.h"
