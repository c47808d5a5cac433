#include <utility>

#include "vitrine/app.h"
#include "vitrine/window.h"

namespace vitrine {

WindowBuilder::WindowBuilder(App& app, std::string label, ExternalUrl start)
    : app_(&app), config_{.label = std::move(label), .start_url = std::move(start.url)} {}

WindowBuilder create_window_builder(App& app, std::string label, ExternalUrl start) {
  return WindowBuilder(app, std::move(label), std::move(start));
}

void set_window_title(WindowBuilder& builder, std::string title) { builder.config_.title = std::move(title); }

void set_inner_size(WindowBuilder& builder, double width, double height) {
  builder.config_.inner_size = LogicalSize{width, height};
}

void set_min_inner_size(WindowBuilder& builder, double width, double height) {
  builder.config_.min_inner_size = LogicalSize{width, height};
}

void set_resizable(WindowBuilder& builder, bool resizable) { builder.config_.resizable = resizable; }

void set_navigation_handler(WindowBuilder& builder, NavigationHandler handler) {
  builder.config_.navigation_handler = nullptr;  // the previous handler goes first
  builder.config_.navigation_handler = std::move(handler);
}

void set_new_window_handler(WindowBuilder& builder, NewWindowHandler handler) {
  builder.config_.new_window_handler = nullptr;
  builder.config_.new_window_handler = std::move(handler);
}

Result<WindowHandle> build_window(WindowBuilder&& builder) {
  WindowBuilder consumed = std::move(builder);
  return consumed.app_->add_window(std::move(consumed.config_));
}

}  // namespace vitrine
