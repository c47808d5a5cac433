#pragma once
// The URL record. Included by vitrine/url.h; include that one.
//
// A URL is kept as its serialization (href) plus the offsets of its
// components inside it, so that parsing builds one string and the getters
// are views into it.
//
//   https://user:pass@example.com:8080/a/b?q=1#frag
//        |  |   |    |          |    |   |   |
//        |  |   |    host_start |    |   |   fragment_start
//        |  |   username_end    |    |   query_start
//        |  username_start      |    path_start
//        scheme_end             host_end
//
// A URL without a host has username_start == username_end == host_start ==
// host_end == scheme_end + 1. A URL whose path would otherwise read as an
// authority ("web+x:/.//p") has "/." between scheme_end + 1 and path_start.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vitrine {

class UrlParser;

class Url {
 public:
  // The scheme without ":", lower case.
  std::string_view scheme() const { return std::string_view(href_).substr(0, scheme_end_); }
  // The serialized URL.
  const std::string& href() const { return href_; }

  // The URL API getters (the URL Standard's `URL` interface).
  std::string_view protocol() const { return std::string_view(href_).substr(0, scheme_end_ + 1); }
  std::string_view username() const;
  std::string_view password() const;
  // host[:port], or "" without a host.
  std::string_view host() const;
  // The serialized host, or "" without a host.
  std::string_view hostname() const;
  // The port as decimal text, or "" when there is none (or it is the default).
  std::string_view port() const;
  std::string_view pathname() const;
  // "?" + query, or "" when the query is absent or empty.
  std::string_view search() const;
  // "#" + fragment, or "" when the fragment is absent or empty.
  std::string_view hash() const;

  // The record's own fields.
  bool has_host() const { return has_host_; }
  bool has_credentials() const { return has_host_ && host_start_ > scheme_end_ + 3; }
  bool has_opaque_path() const { return opaque_path_; }
  std::optional<std::uint16_t> port_number() const { return port_; }
  // The query and fragment without their "?" and "#", or nothing when absent.
  std::optional<std::string_view> query() const;
  std::optional<std::string_view> fragment() const;
  bool is_special() const { return special_; }

  UrlOrigin origin() const;

 private:
  friend class UrlParser;
  friend std::optional<std::string_view> url_host_text(const Url& url);

  static constexpr std::uint32_t none = UINT32_MAX;

  std::uint32_t path_end() const;

  std::string href_;
  std::uint32_t scheme_end_ = 0;
  std::uint32_t username_end_ = 0;
  std::uint32_t host_start_ = 0;
  std::uint32_t host_end_ = 0;
  std::uint32_t path_start_ = 0;
  std::uint32_t query_start_ = none;     // index of "?", or none
  std::uint32_t fragment_start_ = none;  // index of "#", or none
  std::optional<std::uint16_t> port_;
  bool has_host_ = false;
  bool opaque_path_ = false;
  bool special_ = false;
};

}  // namespace vitrine
