#pragma once
// The windowing system and web engine behind the platform. One implementation
// runs on GTK 4 with WebKitGTK (loaded as a module at start); unit tests use a
// scripted fake.
//
// The split: a backend only reports what its engine sees and carries out the
// verdicts. What a verdict is (parsing the address, asking the window's
// handlers, refusing what does not parse) is the platform's common code, so
// every backend keeps the same roads.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "vitrine/result.h"
#include "vitrine/window_types.h"

namespace vitrine {

struct ApplicationContext;
struct InvokeKey;

// Which frame of a page a navigation belongs to, as far as the engine knows.
enum class NavigationFrame {
  Main,      // the window's page itself
  Subframe,  // a frame inside the page
};

enum class NavigationVerdict {
  Proceed,
  Cancel,  // the view stays on its page; nothing is shown or opened
};

enum class NewWindowVerdict {
  OpenEnginePopup,  // the engine's own pop-up, outside the window table
  Refuse,           // handled with no window: nothing opens
};

// What one web-view window reports to the platform. Called on the main thread.
class WindowEvents {
 public:
  virtual ~WindowEvents() = default;
  // A navigation is about to go ahead, or a redirect is about to be followed,
  // towards `target` (the address as the engine reports it).
  virtual NavigationVerdict navigation_starting(std::string_view target, NavigationFrame frame) = 0;
  // A page asks for a new window on `target`.
  virtual NewWindowVerdict new_window_requested(std::string_view target, WindowFeatures features) = 0;
  // The native window is gone (closed by the user, or destroyed). Called once;
  // the backend must not touch this object afterwards.
  virtual void window_destroyed() = 0;
};

// What a backend needs to make one window.
struct WindowRequest {
  std::string label;
  std::string start_url;     // serialized
  std::string start_origin;  // its serialized origin ("null" when opaque)
  std::string title;
  LogicalSize inner_size;
  std::optional<LogicalSize> min_inner_size;
  bool resizable = true;
  // The application the window belongs to; both outlive every window.
  const ApplicationContext* context = nullptr;
  const InvokeKey* invoke_key = nullptr;
};

// A native window with its web view. Destroying it destroys the window
// without reporting window_destroyed.
class NativeWindow {
 public:
  virtual ~NativeWindow() = default;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Brings up the windowing system; an error when it cannot be had (no display).
  virtual Result<void> start() = 0;
  // Runs the event loop: calls `on_ready` once when the loop is running, and
  // returns when quit() has been called.
  virtual void run(std::function<void()> on_ready) = 0;
  // Ends the loop (it returns from run()).
  virtual void quit() = 0;
  // Runs `task` on the main thread once the current event has been handled.
  virtual void post(std::function<void()> task) = 0;

  // Creates the native window and shows it, then the web view in it, then
  // starts loading. `events` outlives the returned window. Errors: Runtime
  // when the engine is missing (the user has been told), WebView when the web
  // view cannot be made.
  virtual Result<std::unique_ptr<NativeWindow>> create_window(const WindowRequest& request, WindowEvents& events) = 0;
};

// The GTK 4 backend; the web engine module is loaded when it starts.
std::unique_ptr<Backend> create_gtk_backend();

// The text of the error a missing engine runtime gives.
inline constexpr std::string_view runtime_missing_text =
    "runtime error: Could not find the webview runtime, make sure it is installed";

}  // namespace vitrine
