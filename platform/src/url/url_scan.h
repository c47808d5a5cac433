#pragma once
// The scans that find where the authority and the path end, and whether
// they hold anything that needs the byte-by-byte rules. Most real addresses
// hold nothing of the kind, and their parts are then copied as they are.

#include <cstddef>
#include <string_view>

namespace vitrine::url_detail {

struct AuthorityScan {
  std::size_t end;     // the first "/", "?", "#" (or "\\" in special URLs), or the end
  bool has_userinfo;   // an "@" occurs before it
  bool may_have_port;  // a ":" or "[" occurs before it
};

// The authority state's extent, from `p`.
AuthorityScan scan_authority(std::string_view input, std::size_t p, bool special);

struct PathScan {
  std::size_t stop;  // the first "?" or "#", or the end
  // Nothing before `stop` is to be encoded, no backslash acts as a slash,
  // and no segment starts with "." or "%" (so none can be a dot segment).
  bool simple;
};

// The path state's extent, from `p` (just after the path's leading slash,
// if any). File URLs are never simple: their drive letters need the rules.
PathScan scan_path(std::string_view input, std::size_t p, bool special, bool is_file);

}  // namespace vitrine::url_detail
