#pragma once

#include "vitrine/app.h"

namespace quorvane {

// The setup hook: opens the one window, "main", on the product's web site.
vitrine::Result<void> setup_main_window(vitrine::App& app);

}  // namespace quorvane
