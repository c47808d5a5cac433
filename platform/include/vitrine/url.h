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

// The origin of a URL: a tuple for http, https, ws, wss and ftp (and for a
// blob URL whose path is an http or https URL), opaque for everything else.
struct UrlOrigin {
  bool opaque = true;
  std::string scheme;
  std::string host;
  std::optional<std::uint16_t> port;  // the URL's port; none when it is the scheme's default
  // "scheme://host[:port]", or "null" for an opaque origin.
  std::string serialize() const;
};

class Url;

// Parses `input` against `base` (none when null) by the URL Standard's basic
// URL parser. Any byte sequence gives a URL or an error, never an exception:
// bytes that are not UTF-8 are decoded to U+FFFD first, as a browser decodes
// them, and inputs over 256 MiB are refused. Hosts that are not ASCII are
// mapped with the system's ICU (UTS #46); a host its Unicode data does not
// know fails to parse rather than being guessed at.
Result<Url> parse_url(std::string_view input, const Url* base = nullptr);

// The host as text, or nothing when the URL has no host.
std::optional<std::string_view> url_host_text(const Url& url);

}  // namespace vitrine

#include "vitrine/url_record.h"
