#pragma once
// The application builder and the event loop.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "vitrine/app_context.h"
#include "vitrine/result.h"

namespace vitrine {

class App;
class Backend;
class PlatformWindow;
struct WindowConfig;
struct WindowHandle;

// The per-process secret that every message of a page's command bridge must
// carry: 128 bits from the system's random source, as 32 hex digits.
struct InvokeKey {
  std::string text;
};

// Called once, on the main thread, when the event loop is ready.
using SetupHook = std::function<Result<void>(App&)>;

// Collects what the application is made of until run_application consumes it.
class AppBuilder {
 public:
  AppBuilder(AppBuilder&&) noexcept = default;
  AppBuilder& operator=(AppBuilder&&) noexcept = default;

  const InvokeKey& invoke_key() const { return invoke_key_; }
  // True while the setup hook is still the default one, which does nothing.
  bool has_default_setup_hook() const { return default_setup_hook_; }

 private:
  explicit AppBuilder(InvokeKey key);
  friend Result<AppBuilder> create_app_builder();
  friend void set_setup_hook(AppBuilder& builder, SetupHook hook);
  friend class App;

  InvokeKey invoke_key_;
  SetupHook setup_hook_;
  bool default_setup_hook_ = true;
  // No page commands, plugins, menu, event callbacks, custom protocols or
  // managed state: the builder has nothing to hold for them.
};

// A builder with the platform's defaults; fails only when the system's
// random source cannot give the invoke key.
Result<AppBuilder> create_app_builder();

// Replaces the setup hook; the previous hook is released first.
void set_setup_hook(AppBuilder& builder, SetupHook hook);

// Builds the application around `context` on the real windowing system and
// runs the event loop on the calling thread. On success it does not return:
// the process ends with status 0 once the last window has closed. It returns
// the error when the application cannot be built (for instance no display).
Result<void> run_application(AppBuilder&& builder, ApplicationContext&& context);

// The same on a given backend, returning the exit status when the loop ends
// instead of ending the process (for tests and other backends).
Result<int> run_application_on(AppBuilder&& builder, ApplicationContext&& context, std::unique_ptr<Backend> backend);

// The running application, as the setup hook and window builders see it.
class App {
 public:
  App(AppBuilder&& builder, ApplicationContext&& context, std::unique_ptr<Backend> backend);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  const ApplicationContext& context() const { return context_; }
  const InvokeKey& invoke_key() const { return builder_.invoke_key_; }
  Backend& backend() { return *backend_; }

  // Runs the setup hook once and the loop until no window is left.
  Result<int> run();
  // Ends the loop once the platform has no window left.
  void quit_if_no_windows();
  std::size_t window_count() const;
  bool has_window(std::string_view label) const;

  // The window table: build_window adds to it; a window leaves it when its
  // native window is gone.
  Result<WindowHandle> add_window(WindowConfig&& config);
  void window_destroyed(std::string_view label);

 private:
  AppBuilder builder_;
  ApplicationContext context_;
  std::unique_ptr<Backend> backend_;
  std::map<std::string, std::unique_ptr<PlatformWindow>, std::less<>> windows_;
};

}  // namespace vitrine
