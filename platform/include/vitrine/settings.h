#pragma once
// The application's settings as the platform reads them. (Grows with the
// settings work: identity, app, build, bundle and plugin sections.)

#include <optional>
#include <string>

namespace vitrine {

struct AppSettings {
  std::string identifier;
  std::optional<std::string> product_name;
  std::optional<std::string> version;
};

}  // namespace vitrine
