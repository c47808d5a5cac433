#pragma once
// Web-view windows: a builder that collects what the window is made of, and
// build_window, which hands the window to the platform's window table.

#include <optional>
#include <string>

#include "vitrine/result.h"
#include "vitrine/url.h"
#include "vitrine/window_types.h"

namespace vitrine {

class App;
struct WindowHandle;

// A start address loaded straight from the network, not through the
// platform's built-in asset protocol.
struct ExternalUrl {
  Url url;
};

// Everything a window is made of. Fields the builder does not set keep these
// defaults.
struct WindowConfig {
  std::string label;
  Url start_url;
  std::string title{};
  LogicalSize inner_size{800, 600};
  std::optional<LogicalSize> min_inner_size{};
  bool resizable = true;
  NavigationHandler navigation_handler{};  // empty: every navigation goes ahead
  NewWindowHandler new_window_handler{};   // empty: every request is left to the engine
};

class WindowBuilder {
 public:
  WindowBuilder(WindowBuilder&&) noexcept = default;
  WindowBuilder& operator=(WindowBuilder&&) noexcept = default;
  WindowBuilder(const WindowBuilder&) = delete;
  WindowBuilder& operator=(const WindowBuilder&) = delete;

  const WindowConfig& config() const { return config_; }

 private:
  WindowBuilder(App& app, std::string label, ExternalUrl start);
  friend WindowBuilder create_window_builder(App& app, std::string label, ExternalUrl start);
  friend void set_window_title(WindowBuilder& builder, std::string title);
  friend void set_inner_size(WindowBuilder& builder, double width, double height);
  friend void set_min_inner_size(WindowBuilder& builder, double width, double height);
  friend void set_resizable(WindowBuilder& builder, bool resizable);
  friend void set_navigation_handler(WindowBuilder& builder, NavigationHandler handler);
  friend void set_new_window_handler(WindowBuilder& builder, NewWindowHandler handler);
  friend Result<WindowHandle> build_window(WindowBuilder&& builder);

  App* app_;
  WindowConfig config_;
};

// A builder for the window `label` of `app`, starting on `start`, with the
// platform's defaults.
WindowBuilder create_window_builder(App& app, std::string label, ExternalUrl start);

void set_window_title(WindowBuilder& builder, std::string title);
// Sizes in logical pixels.
void set_inner_size(WindowBuilder& builder, double width, double height);
void set_min_inner_size(WindowBuilder& builder, double width, double height);
void set_resizable(WindowBuilder& builder, bool resizable);
// Each replaces the handler set before.
void set_navigation_handler(WindowBuilder& builder, NavigationHandler handler);
void set_new_window_handler(WindowBuilder& builder, NewWindowHandler handler);

// Names a window of the platform's window table. Holding or dropping it does
// nothing to the window, which the table owns until it is closed.
struct WindowHandle {
  std::string label;
};

// Creates the native window and shows it, then the web view in it, then starts
// loading the start address; the window joins the table. Fails when the label
// is taken, when the engine runtime is missing (after telling the user), or
// when the web view cannot be made.
Result<WindowHandle> build_window(WindowBuilder&& builder);

}  // namespace vitrine
