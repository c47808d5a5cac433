#pragma once
// One entry of the window table: the window's handlers and its native window.

#include <memory>
#include <string>

#include "vitrine/backend.h"
#include "vitrine/window.h"

namespace vitrine {

class App;

class PlatformWindow final : public WindowEvents {
 public:
  PlatformWindow(App& app, WindowConfig&& config) : app_(app), config_(std::move(config)) {}
  PlatformWindow(const PlatformWindow&) = delete;
  PlatformWindow& operator=(const PlatformWindow&) = delete;

  const std::string& label() const { return config_.label; }
  void attach(std::unique_ptr<NativeWindow> native) { native_ = std::move(native); }

  NavigationVerdict navigation_starting(std::string_view target, NavigationFrame frame) override;
  NewWindowVerdict new_window_requested(std::string_view target, WindowFeatures features) override;
  void window_destroyed() override;

 private:
  App& app_;
  WindowConfig config_;
  std::unique_ptr<NativeWindow> native_;
};

}  // namespace vitrine
