#include "context_parts.h"

namespace quorvane {

vitrine::AppSettings build_app_settings() {
  vitrine::AppSettings settings;
  settings.product_name = "Quorvane";
  settings.version = "0.1.0";
  settings.identifier = "com.zintrova";
  return settings;
}

}  // namespace quorvane
