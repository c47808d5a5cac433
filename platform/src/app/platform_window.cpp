#include "platform_window.h"

#include <utility>

#include "vitrine/app.h"
#include "window_roads.h"

namespace vitrine {

NavigationVerdict PlatformWindow::navigation_starting(std::string_view target, NavigationFrame frame) {
  return decide_navigation(config_.navigation_handler, target, frame);
}

NewWindowVerdict PlatformWindow::new_window_requested(std::string_view target, WindowFeatures features) {
  return decide_new_window_request(config_.new_window_handler, target, std::move(features));
}

void PlatformWindow::window_destroyed() { app_.window_destroyed(config_.label); }

}  // namespace vitrine
