// The basic URL parser of the WHATWG URL Standard (without state override).
//
// The Standard describes a state machine that walks the input one code point
// at a time and fills separate fields. This parser takes each state's run of
// input at once and writes the serialization directly, recording where each
// component starts: the fields are only ever appended in serialization order
// (scheme, authority, path, query, fragment), and "shorten the path" only
// ever touches the end, so one string is enough. The state names in the
// comments are the Standard's.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "percent_encode.h"
#include "url_detail.h"
#include "vitrine/url.h"

namespace vitrine {

using namespace url_detail;

namespace {

enum class SchemeKind : std::uint8_t { NotSpecial, Http, Https, Ws, Wss, Ftp, File };

SchemeKind classify_scheme(std::string_view s) {
  switch (s.size()) {
    case 2:
      if (s == "ws") return SchemeKind::Ws;
      break;
    case 3:
      if (s == "wss") return SchemeKind::Wss;
      if (s == "ftp") return SchemeKind::Ftp;
      break;
    case 4:
      if (s == "http") return SchemeKind::Http;
      if (s == "file") return SchemeKind::File;
      break;
    case 5:
      if (s == "https") return SchemeKind::Https;
      break;
    default: break;
  }
  return SchemeKind::NotSpecial;
}

int default_port(SchemeKind kind) {
  switch (kind) {
    case SchemeKind::Http:
    case SchemeKind::Ws: return 80;
    case SchemeKind::Https:
    case SchemeKind::Wss: return 443;
    case SchemeKind::Ftp: return 21;
    default: return -1;
  }
}

bool is_scheme_code_point(unsigned char c) {
  return is_ascii_alpha(c) || is_ascii_digit(c) || c == '+' || c == '-' || c == '.';
}

// A Windows drive letter: an ASCII alpha and ":" or "|".
bool is_windows_drive_letter(std::string_view s) {
  return s.size() == 2 && is_ascii_alpha(static_cast<unsigned char>(s[0])) && (s[1] == ':' || s[1] == '|');
}

bool is_normalized_windows_drive_letter(std::string_view s) { return is_windows_drive_letter(s) && s[1] == ':'; }

// Starts with a Windows drive letter: one, then the end or one of "/\?#".
bool starts_with_windows_drive_letter(std::string_view s) {
  if (s.size() < 2 || !is_windows_drive_letter(s.substr(0, 2))) return false;
  if (s.size() == 2) return true;
  const char c = s[2];
  return c == '/' || c == '\\' || c == '?' || c == '#';
}

bool is_percent_2e(std::string_view s) { return s.size() == 3 && s[0] == '%' && s[1] == '2' && (s[2] | 0x20) == 'e'; }

// "." or "%2e", case-insensitively.
bool is_single_dot_segment(std::string_view s) { return s == "." || is_percent_2e(s); }

// "..", ".%2e", "%2e." or "%2e%2e", case-insensitively.
bool is_double_dot_segment(std::string_view s) {
  switch (s.size()) {
    case 2: return s == "..";
    case 4: return (s[0] == '.' && is_percent_2e(s.substr(1))) || (s[3] == '.' && is_percent_2e(s.substr(0, 3)));
    case 6: return is_percent_2e(s.substr(0, 3)) && is_percent_2e(s.substr(3));
    default: return false;
  }
}

// What the path state looks at in each byte.
constexpr std::uint8_t kPathStop = 1;       // "?" or "#" ends the path
constexpr std::uint8_t kPathEncoded = 2;    // percent-encoded in a path
constexpr std::uint8_t kPathBackslash = 4;  // a slash in special URLs
constexpr std::uint8_t kPathDotStart = 8;   // "." or "%" may start a dot segment
constexpr std::uint8_t kPathSlash = 16;     // "/", or "\" (flagged as backslash too)
constexpr std::uint8_t kPathUnusual = kPathEncoded;
constexpr std::uint8_t kPathUnusualSpecial = kPathEncoded | kPathBackslash;

constexpr std::array<std::uint8_t, 256> make_path_bytes() {
  std::array<std::uint8_t, 256> table{};
  for (int c = 0; c < 256; ++c) {
    if (in_encode_set(static_cast<unsigned char>(c), kPath)) table[c] |= kPathEncoded;
  }
  table['?'] = kPathStop;
  table['#'] = kPathStop;
  table['\\'] |= kPathBackslash;
  table['/'] |= kPathSlash;
  table['\\'] |= kPathSlash;
  table['.'] |= kPathDotStart;
  table['%'] |= kPathDotStart;
  return table;
}
constexpr std::array<std::uint8_t, 256> path_bytes = make_path_bytes();

// The bytes that end the authority.
constexpr std::uint8_t kAuthorityStop = 1;         // "/", "?", "#"
constexpr std::uint8_t kAuthorityStopSpecial = 2;  // and "\" in special URLs
constexpr std::uint8_t kAuthorityAt = 4;           // "@": there is userinfo
constexpr std::uint8_t kAuthorityColon = 8;        // ":": there may be a port
constexpr std::uint8_t kAuthorityBracket = 16;     // "[": an IPv6 address

constexpr std::array<std::uint8_t, 256> make_authority_bytes() {
  std::array<std::uint8_t, 256> table{};
  table['/'] = kAuthorityStop;
  table['?'] = kAuthorityStop;
  table['#'] = kAuthorityStop;
  table['\\'] = kAuthorityStopSpecial;
  table['@'] = kAuthorityAt;
  table[':'] = kAuthorityColon;
  table['['] = kAuthorityBracket;
  return table;
}
constexpr std::array<std::uint8_t, 256> authority_bytes = make_authority_bytes();

#if defined(__SSE2__)
// What one block of sixteen path bytes holds, one bit per byte.
struct PathBlock {
  unsigned stops;    // "?" or "#"
  unsigned unusual;  // to be encoded, or a backslash in a special URL
  unsigned slashes;
  unsigned dots;  // "." or "%"
};

PathBlock classify_path_block(const char* block, bool special) {
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
  auto eq = [b](char c) { return _mm_cmpeq_epi8(b, _mm_set1_epi8(c)); };
  // C0 controls, space, DEL and (compared as signed) every byte >= 0x80.
  __m128i encoded = _mm_or_si128(_mm_cmplt_epi8(b, _mm_set1_epi8(0x21)), eq(0x7f));
  encoded = _mm_or_si128(encoded, _mm_or_si128(_mm_or_si128(eq('"'), eq('<')), _mm_or_si128(eq('>'), eq('^'))));
  encoded = _mm_or_si128(encoded, _mm_or_si128(_mm_or_si128(eq('`'), eq('{')), eq('}')));
  __m128i slash = eq('/');
  if (special) {
    const __m128i backslash = eq('\\');
    encoded = _mm_or_si128(encoded, backslash);
    slash = _mm_or_si128(slash, backslash);
  }
  return PathBlock{static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(eq('?'), eq('#')))),
                   static_cast<unsigned>(_mm_movemask_epi8(encoded)), static_cast<unsigned>(_mm_movemask_epi8(slash)),
                   static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(eq('.'), eq('%'))))};
}

// The path state's scan, sixteen bytes at a time: returns where the path
// ends (at a "?" or "#", or the end; for inputs under sixteen bytes, where the
// byte-wise loop takes over) and clears `simple` when a byte must be
// encoded, a backslash is a slash, or a segment starts with "." or "%".
std::size_t scan_path_16(const char* text, std::size_t size, std::size_t p, bool special, bool& simple) {
  unsigned previous_slash = 1;  // the first segment starts at p
  std::size_t i = p;
  // Checks the bytes of `block` from bit `first` on, for position i onwards.
  auto check = [&](const PathBlock& block, unsigned first) -> bool {
    const unsigned stops = block.stops >> first;
    const unsigned in_path = (stops == 0 ? 0xffffU : (stops & (0U - stops)) - 1) & (0xffffU >> first);
    const unsigned segment_starts = (((block.slashes << 1) & 0xffffU) >> first) | previous_slash;
    simple = simple && (((block.unusual >> first) | (segment_starts & (block.dots >> first))) & in_path) == 0;
    if (stops == 0) return false;
    i += static_cast<std::size_t>(__builtin_ctz(stops));
    return true;
  };
  for (; i + 16 <= size; i += 16) {
    const PathBlock block = classify_path_block(text + i, special);
    if (check(block, 0)) return i;
    previous_slash = (block.slashes >> 15) & 1U;
  }
  if (i == size) return size;
  if (size < 16) return i;  // too short to read a whole block: byte by byte
  // The last, partial block: the sixteen bytes that end the input, of which
  // the first 16 - (size - i) were seen already.
  const auto first = static_cast<unsigned>(16 - (size - i));
  if (check(classify_path_block(text + size - 16, special), first)) return i;
  return size;
}
#endif

// Above this size an input is refused outright: offsets are 32-bit and
// percent-encoding can make the output nine times the input.
constexpr std::size_t kMaxInput = std::size_t{256} << 20;

}  // namespace

class UrlParser {
 public:
  UrlParser(std::string_view input, const Url* base) : in_(input), base_(base) {}

  Result<Url> run() {
    if (!parse()) return Error(ErrorKind::Url, "invalid URL");
    // A path that starts with an empty segment would read as an authority
    // when there is no host: the serializer puts "/." before it.
    if (!url_.has_host_ && !url_.opaque_path_ && url_.href_.compare(url_.path_start_, 2, "//") == 0) {
      url_.href_.insert(url_.path_start_, "/.");
      url_.path_start_ += 2;
      if (url_.query_start_ != Url::none) url_.query_start_ += 2;
      if (url_.fragment_start_ != Url::none) url_.fragment_start_ += 2;
    }
    return std::move(url_);
  }

 private:
  std::string& out() { return url_.href_; }
  std::uint32_t here() const { return static_cast<std::uint32_t>(url_.href_.size()); }
  bool special() const { return kind_ != SchemeKind::NotSpecial; }
  int at(std::size_t i) const { return i < in_.size() ? static_cast<unsigned char>(in_[i]) : -1; }
  bool is_slash(int c) const { return c == '/' || (special() && c == '\\'); }
  std::size_t skip_slashes(std::size_t p) const {
    while (p < in_.size() && (in_[p] == '/' || in_[p] == '\\')) ++p;
    return p;
  }
  bool base_is_file() const { return base_ != nullptr && base_->scheme() == "file"; }

  bool parse() {
    if (in_.size() > kMaxInput) return false;
    out().reserve(in_.size() + 8);

    // Most addresses start with "https:" or "http:" in lower case: their
    // scheme state is a comparison.
    if (in_.size() >= 6 && std::memcmp(in_.data(), "https:", 6) == 0) {
      out().append("https", 5);
      return after_scheme(6);
    }
    if (in_.size() >= 5 && std::memcmp(in_.data(), "http:", 5) == 0) {
      out().append("http", 4);
      return after_scheme(5);
    }

    // scheme start state / scheme state
    std::size_t p = 0;
    if (at(0) != -1 && is_ascii_alpha(static_cast<unsigned char>(in_[0]))) {
      std::size_t i = 1;
      while (i < in_.size() && is_scheme_code_point(static_cast<unsigned char>(in_[i]))) ++i;
      if (at(i) == ':') {
        for (std::size_t k = 0; k < i; ++k) out() += ascii_lower(in_[k]);
        return after_scheme(i + 1);
      }
    }
    // no scheme state
    if (base_ == nullptr) return false;
    if (base_->opaque_path_) {
      if (at(p) != '#') return false;
      write_scheme(base_->scheme());
      url_.opaque_path_ = true;
      set_no_host();
      url_.path_start_ = here();
      out() += base_->pathname();
      copy_query_from_base();
      return fragment_state(p + 1);
    }
    write_scheme(base_->scheme());
    if (kind_ != SchemeKind::File) return relative_state(p);
    return file_state(p);
  }

  void write_scheme(std::string_view scheme) {
    out() += scheme;
    finish_scheme();
  }

  void finish_scheme() {
    url_.scheme_end_ = here();
    out() += ':';
    kind_ = classify_scheme(std::string_view(out()).substr(0, url_.scheme_end_));
    url_.special_ = special();
  }

  bool after_scheme(std::size_t p) {
    finish_scheme();
    if (kind_ == SchemeKind::File) return file_state(p);
    if (special()) {
      if (base_ != nullptr && base_->scheme() == url_.scheme()) {
        // special relative or authority state
        if (at(p) == '/' && at(p + 1) == '/') return authority_state(skip_slashes(p + 2));
        return relative_state(p);
      }
      // special authority slashes state, special authority ignore slashes state
      return authority_state(skip_slashes(p));
    }
    if (at(p) == '/') {
      // path or authority state
      if (at(p + 1) == '/') return authority_state(p + 2);
      set_no_host();
      url_.path_start_ = here();
      return path_state(p + 1);
    }
    // opaque path state
    set_no_host();
    return opaque_path_state(p);
  }

  // relative state: the URL takes what the input leaves out from the base.
  bool relative_state(std::size_t p) {
    const int c = at(p);
    if (is_slash(c)) {
      // relative slash state
      if (special() && (at(p + 1) == '/' || at(p + 1) == '\\')) return authority_state(skip_slashes(p + 1));
      if (!special() && at(p + 1) == '/') return authority_state(p + 2);
      copy_authority_from_base();
      url_.path_start_ = here();
      return path_state(p + 1);
    }
    copy_authority_from_base();
    url_.path_start_ = here();
    out() += base_->pathname();
    if (c == -1) {
      copy_query_from_base();
      return true;
    }
    if (c == '?') return query_state(p + 1);
    if (c == '#') {
      copy_query_from_base();
      return fragment_state(p + 1);
    }
    shorten_path();
    return path_state(p);
  }

  void set_no_host() {
    url_.has_host_ = false;
    url_.username_end_ = url_.host_start_ = url_.host_end_ = url_.scheme_end_ + 1;
  }

  void set_empty_host() {
    out() += "//";
    url_.has_host_ = true;
    url_.username_end_ = url_.host_start_ = url_.host_end_ = here();
  }

  void copy_authority_from_base() {
    if (!base_->has_host_) {
      set_no_host();
      return;
    }
    // "//" + credentials + host + port, at the same offsets: the schemes match.
    const std::uint32_t from = base_->scheme_end_ + 1;
    out() += std::string_view(base_->href_).substr(from, base_->path_start_ - from);
    url_.has_host_ = true;
    url_.username_end_ = base_->username_end_;
    url_.host_start_ = base_->host_start_;
    url_.host_end_ = base_->host_end_;
    url_.port_ = base_->port_;
  }

  void copy_host_from_base() {
    out() += "//";
    url_.has_host_ = true;
    url_.username_end_ = url_.host_start_ = here();
    out() += base_->hostname();
    url_.host_end_ = here();
  }

  void copy_query_from_base() {
    if (auto query = base_->query()) {
      url_.query_start_ = here();
      out() += '?';
      out() += *query;
    }
  }

  // authority state
  bool authority_state(std::size_t p) {
    out() += "//";
    url_.has_host_ = true;
    // One pass to the authority's end, noting which bytes that need a closer
    // look ("@", ":", "[") occur at all.
    const std::uint8_t stops = special() ? kAuthorityStop | kAuthorityStopSpecial : kAuthorityStop;
    const char* text = in_.data();
    std::uint8_t seen = 0;
    std::size_t end = p;
    for (; end < in_.size(); ++end) {
      const std::uint8_t kind = authority_bytes[static_cast<unsigned char>(text[end])];
      if ((kind & stops) != 0) break;
      seen |= kind;
    }

    // Everything before the last "@" is userinfo; every other "@" in it is
    // encoded, and the first ":" separates the password.
    std::size_t host_begin = p;
    const std::size_t user_start = here();
    if ((seen & kAuthorityAt) != 0) {
      std::string_view authority = in_.substr(p, end - p);
      const std::size_t at_sign = authority.rfind('@');
      std::string_view userinfo = authority.substr(0, at_sign);
      const std::size_t colon = userinfo.find(':');
      append_percent_encoded(out(), userinfo.substr(0, colon), kUserinfo);
      url_.username_end_ = here();
      if (colon != std::string_view::npos) {
        out() += ':';
        append_percent_encoded(out(), userinfo.substr(colon + 1), kUserinfo);
        if (here() == url_.username_end_ + 1) out().pop_back();
      }
      if (here() != user_start) out() += '@';
      host_begin = p + at_sign + 1;
      // host-missing
      if (host_begin == end) return false;
    } else {
      url_.username_end_ = here();
    }
    url_.host_start_ = here();
    return host_state(host_begin, end, (seen & (kAuthorityColon | kAuthorityBracket)) != 0);
  }

  // host state, port state
  bool host_state(std::size_t p, std::size_t end, bool may_have_port) {
    std::size_t colon = end;
    if (may_have_port) {
      bool inside_brackets = false;
      for (std::size_t i = p; i < end; ++i) {
        if (in_[i] == '[') inside_brackets = true;
        if (in_[i] == ']') inside_brackets = false;
        if (in_[i] == ':' && !inside_brackets) {
          colon = i;
          break;
        }
      }
    }
    std::string_view host = in_.substr(p, colon - p);
    if (host.empty()) {
      if (colon != end || special()) return false;
    } else if (!parse_host(host, !special(), out())) {
      return false;
    }
    url_.host_end_ = here();

    if (colon != end) {
      // port state
      std::string_view digits = in_.substr(colon + 1, end - colon - 1);
      std::uint32_t port = 0;
      for (char ch : digits) {
        if (!is_ascii_digit(static_cast<unsigned char>(ch))) return false;
        port = port * 10 + static_cast<std::uint32_t>(ch - '0');
        if (port > 65535) return false;
      }
      if (!digits.empty() && static_cast<int>(port) != default_port(kind_)) {
        out() += ':';
        char text[5];
        auto [text_end, ec] = std::to_chars(text, text + sizeof text, port);
        (void)ec;
        out().append(text, static_cast<std::size_t>(text_end - text));
        url_.port_ = static_cast<std::uint16_t>(port);
      }
    }
    return path_start_state(end);
  }

  // path start state
  bool path_start_state(std::size_t p) {
    url_.path_start_ = here();
    const int c = at(p);
    if (special()) return path_state(is_slash(c) ? p + 1 : p);
    if (c == '?') return query_state(p + 1);
    if (c == '#') return fragment_state(p + 1);
    if (c == -1) return true;
    return path_state(p + 1);  // c is "/"
  }

  // file state
  bool file_state(std::size_t p) {
    const int c = at(p);
    if (c == '/' || c == '\\') {
      // file slash state
      if (at(p + 1) == '/' || at(p + 1) == '\\') return file_host_state(p + 2);
      if (base_is_file()) {
        copy_host_from_base();
        url_.path_start_ = here();
        std::string_view base_path = base_->pathname();
        std::string_view first = base_path.empty() ? base_path : base_path.substr(1, base_path.find('/', 1) - 1);
        if (!starts_with_windows_drive_letter(in_.substr(p + 1)) && is_normalized_windows_drive_letter(first)) {
          out() += '/';
          out() += first;
        }
      } else {
        set_empty_host();
        url_.path_start_ = here();
      }
      return path_state(p + 1);
    }
    if (base_is_file()) {
      copy_host_from_base();
      url_.path_start_ = here();
      out() += base_->pathname();
      if (c == -1) {
        copy_query_from_base();
        return true;
      }
      if (c == '?') return query_state(p + 1);
      if (c == '#') {
        copy_query_from_base();
        return fragment_state(p + 1);
      }
      if (!starts_with_windows_drive_letter(in_.substr(p))) {
        shorten_path();
      } else {
        out().resize(url_.path_start_);
      }
      return path_state(p);
    }
    set_empty_host();
    url_.path_start_ = here();
    return path_state(p);
  }

  // file host state
  bool file_host_state(std::size_t p) {
    std::size_t end = p;
    while (end < in_.size() && in_[end] != '/' && in_[end] != '\\' && in_[end] != '?' && in_[end] != '#') ++end;
    std::string_view buffer = in_.substr(p, end - p);
    set_empty_host();
    if (is_windows_drive_letter(buffer)) {
      // The drive letter is the path's first segment, not a host.
      url_.path_start_ = here();
      return path_state(p);
    }
    if (!buffer.empty()) {
      if (!parse_host(buffer, false, out())) return false;
      if (std::string_view(out()).substr(url_.host_start_) == "localhost") out().resize(url_.host_start_);
      url_.host_end_ = here();
    }
    return path_start_state(end);
  }

  // shorten a URL's path
  void shorten_path() {
    const std::size_t start = url_.path_start_;
    if (out().size() == start) return;
    const std::size_t last = out().rfind('/');
    if (kind_ == SchemeKind::File && last == start &&
        is_normalized_windows_drive_letter(std::string_view(out()).substr(start + 1))) {
      return;
    }
    out().resize(last);
  }

  // path state: segments up to "?" or "#", each appended as "/" + segment.
  bool path_state(std::size_t p) {
    // Most paths need none of the state's work: no byte to encode, no
    // backslash, and no segment that could be a dot segment (one starting
    // with "." or "%"). Those are copied as they are.
    const char* text = in_.data();
    const std::size_t size = in_.size();
    bool simple = kind_ != SchemeKind::File;
    std::size_t stop = p;
#if defined(__SSE2__)
    stop = scan_path_16(text, size, p, special(), simple);
#endif
    const std::uint8_t unusual = special() ? kPathUnusualSpecial : kPathUnusual;
    if (stop < size && (stop == p || text[stop - 1] == '/' || (special() && text[stop - 1] == '\\')) &&
        (path_bytes[static_cast<unsigned char>(text[stop])] & kPathDotStart) != 0) {
      simple = false;
    }
    while (stop < size) {
      // "." and "%" only matter after a slash: not a reason to leave this loop.
      const std::uint8_t kind = path_bytes[static_cast<unsigned char>(text[stop])] & ~kPathDotStart;
      if (kind == 0) {
        ++stop;
        continue;
      }
      if ((kind & kPathStop) != 0) break;
      if ((kind & unusual) != 0) simple = false;
      ++stop;
      // After a slash, a "." or "%" may start a dot segment.
      if ((kind & kPathSlash) != 0 && stop < size &&
          (path_bytes[static_cast<unsigned char>(text[stop])] & kPathDotStart) != 0) {
        simple = false;
      }
    }
    if (simple) {
      out() += '/';
      out().append(text + p, stop - p);
    } else {
      append_path_segments(p, stop);
    }
    if (stop == in_.size()) return true;
    if (in_[stop] == '?') return query_state(stop + 1);
    return fragment_state(stop + 1);
  }

  void append_path_segments(std::size_t p, std::size_t stop) {
    std::size_t segment_start = p;
    while (true) {
      std::size_t end = segment_start;
      while (end < stop && !is_slash(at(end))) ++end;
      const bool slash_follows = end < stop;
      std::string_view segment = in_.substr(segment_start, end - segment_start);
      if (is_double_dot_segment(segment)) {
        shorten_path();
        if (!slash_follows) out() += '/';
      } else if (is_single_dot_segment(segment)) {
        if (!slash_follows) out() += '/';
      } else {
        const bool path_was_empty = here() == url_.path_start_;
        out() += '/';
        const std::size_t written = here();
        append_percent_encoded(out(), segment, kPath);
        if (kind_ == SchemeKind::File && path_was_empty && is_windows_drive_letter(segment)) {
          out()[written + 1] = ':';
        }
      }
      if (!slash_follows) break;
      segment_start = end + 1;
    }
  }

  // opaque path state
  bool opaque_path_state(std::size_t p) {
    url_.opaque_path_ = true;
    url_.path_start_ = here();
    std::size_t stop = p;
    while (stop < in_.size() && in_[stop] != '?' && in_[stop] != '#') ++stop;
    std::string_view path = in_.substr(p, stop - p);
    // A space just before "?" or "#" is encoded, so that it survives as the
    // path's end when the query or fragment is later removed.
    if (stop < in_.size() && !path.empty() && path.back() == ' ') {
      append_percent_encoded(out(), path.substr(0, path.size() - 1), kC0Control);
      out() += "%20";
    } else {
      append_percent_encoded(out(), path, kC0Control);
    }
    if (stop == in_.size()) return true;
    if (in_[stop] == '?') return query_state(stop + 1);
    return fragment_state(stop + 1);
  }

  // query state
  bool query_state(std::size_t p) {
    url_.query_start_ = here();
    out() += '?';
    std::size_t stop = in_.find('#', p);
    if (stop == std::string_view::npos) stop = in_.size();
    append_percent_encoded(out(), in_.substr(p, stop - p), special() ? kSpecialQuery : kQuery);
    if (stop == in_.size()) return true;
    return fragment_state(stop + 1);
  }

  // fragment state
  bool fragment_state(std::size_t p) {
    url_.fragment_start_ = here();
    out() += '#';
    append_percent_encoded(out(), in_.substr(std::min(p, in_.size())), kFragment);
    return true;
  }

  std::string_view in_;
  const Url* base_;
  Url url_;
  SchemeKind kind_ = SchemeKind::NotSpecial;
};

Result<Url> parse_url(std::string_view input, const Url* base) {
  std::string storage;
  return UrlParser(prepare_input(input, storage), base).run();
}

}  // namespace vitrine
