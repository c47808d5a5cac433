// Interim parser for plain absolute URLs; the full state machine replaces it.

#include <cctype>

#include "vitrine/url.h"

namespace vitrine {

class UrlParser {
 public:
  static Result<Url> parse(std::string_view input) {
    Url url;
    std::size_t colon = input.find(':');
    if (colon == std::string_view::npos || colon == 0) return Error(ErrorKind::Url, "no scheme");
    for (std::size_t i = 0; i < colon; ++i) {
      url.href_ += static_cast<char>(std::tolower(static_cast<unsigned char>(input[i])));
    }
    url.scheme_end_ = static_cast<std::uint32_t>(colon);
    url.href_ += ':';
    std::string_view rest = input.substr(colon + 1);
    if (rest.substr(0, 2) != "//") return Error(ErrorKind::Url, "no host");
    rest.remove_prefix(2);
    url.href_ += "//";
    std::size_t end = rest.find_first_of("/?#");
    std::string_view host = rest.substr(0, end);
    url.has_host_ = true;
    url.username_end_ = url.host_start_ = static_cast<std::uint32_t>(url.href_.size());
    for (char c : host) url.href_ += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    url.host_end_ = url.path_start_ = static_cast<std::uint32_t>(url.href_.size());
    if (end == std::string_view::npos) {
      url.href_ += '/';
      return url;
    }
    url.href_ += rest.substr(end);
    return url;
  }
};

Result<Url> parse_url(std::string_view input, const Url* /*base*/) { return UrlParser::parse(input); }

}  // namespace vitrine
