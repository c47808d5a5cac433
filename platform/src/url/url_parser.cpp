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
#include <charconv>
#include <cstring>

#include "percent_encode.h"
#include "url_detail.h"
#include "url_path_rules.h"
#include "url_scan.h"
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
    const AuthorityScan scanned = scan_authority(in_, p, special());
    const std::size_t end = scanned.end;

    // Everything before the last "@" is userinfo; every other "@" in it is
    // encoded, and the first ":" separates the password.
    std::size_t host_begin = p;
    const std::size_t user_start = here();
    if (scanned.has_userinfo) {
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
    return host_state(host_begin, end, scanned.may_have_port);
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
    const char* text = in_.data();
    const PathScan scanned = scan_path(in_, p, special(), kind_ == SchemeKind::File);
    const std::size_t stop = scanned.stop;
    if (scanned.simple) {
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
