#include "setup_main_window.h"

namespace quorvane {

vitrine::Result<void> setup_main_window(vitrine::App&) { return vitrine::Ok{}; }

}  // namespace quorvane
