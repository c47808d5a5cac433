#pragma once
// The URL record. (Its full form comes with the URL parser.)

#include <optional>
#include <string>
#include <string_view>

namespace vitrine {

class Url {
 public:
  std::string_view scheme() const { return scheme_; }
  const std::string& href() const { return href_; }
  UrlOrigin origin() const;

 private:
  friend Result<Url> parse_url(std::string_view input, const Url* base);
  friend std::optional<std::string_view> url_host_text(const Url& url);
  std::string href_;
  std::string scheme_;
  std::optional<std::string> host_;
};

}  // namespace vitrine
