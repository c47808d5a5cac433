// The URL API getters: views into the serialization.

#include "vitrine/url.h"

namespace vitrine {

// The path ends where the query or the fragment begins, in that order of preference, or else at
// the end of the text.
std::uint32_t Url::path_end() const {
  if (query_start_ != none) return query_start_;
  if (fragment_start_ != none) return fragment_start_;
  return static_cast<std::uint32_t>(href_.size());
}

std::string_view Url::username() const {
  if (!has_host_) return {};
  // The username begins after ":" and "//", which is scheme_end_ + 3.
  return std::string_view(href_).substr(scheme_end_ + 3, username_end_ - (scheme_end_ + 3));
}

std::string_view Url::password() const {
  // "user:pass@" has ":" at username_end and "@" just before host_start.
  if (!has_credentials() || username_end_ + 1 >= host_start_) return {};
  return std::string_view(href_).substr(username_end_ + 1, host_start_ - 1 - (username_end_ + 1));
}

std::string_view Url::host() const {
  if (!has_host_) return {};
  // Unlike hostname(), this runs on to path_start_, so the port is included.
  return std::string_view(href_).substr(host_start_, path_start_ - host_start_);
}

std::string_view Url::hostname() const {
  if (!has_host_) return {};
  return std::string_view(href_).substr(host_start_, host_end_ - host_start_);
}

std::string_view Url::port() const {
  if (!port_) return {};
  // port_ is set only when a port was written to the text, and the + 1 skips the ":".
  return std::string_view(href_).substr(host_end_ + 1, path_start_ - (host_end_ + 1));
}

std::string_view Url::pathname() const { return std::string_view(href_).substr(path_start_, path_end() - path_start_); }

std::optional<std::string_view> Url::query() const {
  if (query_start_ == none) return std::nullopt;
  std::uint32_t end = fragment_start_ != none ? fragment_start_ : static_cast<std::uint32_t>(href_.size());
  // The "?" is not part of the returned query.
  return std::string_view(href_).substr(query_start_ + 1, end - (query_start_ + 1));
}

std::optional<std::string_view> Url::fragment() const {
  if (fragment_start_ == none) return std::nullopt;
  return std::string_view(href_).substr(fragment_start_ + 1);
}

std::string_view Url::search() const {
  auto q = query();
  if (!q || q->empty()) return {};
  return std::string_view(href_).substr(query_start_, q->size() + 1);
}

std::string_view Url::hash() const {
  auto f = fragment();
  if (!f || f->empty()) return {};
  return std::string_view(href_).substr(fragment_start_);
}

std::optional<std::string_view> url_host_text(const Url& url) {
  if (!url.has_host_) return std::nullopt;
  return url.hostname();
}

}  // namespace vitrine
