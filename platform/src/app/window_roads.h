#pragma once
// The roads of a window's navigations and new-window requests: what the
// platform does with an address the engine reports before asking the
// window's handlers, and with their answers. Every backend goes through here.

#include <string_view>

#include "vitrine/backend.h"
#include "vitrine/window_types.h"

namespace vitrine {

// Frames inside a page are not restricted: only the main frame's navigations
// are put to the handler. A main-frame address that does not parse is
// cancelled without asking.
NavigationVerdict decide_navigation(const NavigationHandler& handler, std::string_view target, NavigationFrame frame);

// An address that does not parse is refused without asking the handler. The
// features (and their engine references) are handed to the handler, or
// released here when it is not asked.
NewWindowVerdict decide_new_window_request(const NewWindowHandler& handler, std::string_view target,
                                           WindowFeatures features);

}  // namespace vitrine
