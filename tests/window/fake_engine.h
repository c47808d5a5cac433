#pragma once
// A scripted stand-in for the windowing system and web engine, for unit tests
// of the platform's windows and roads.
//
// Like a navigation simulator: a test builds windows through the platform as
// the program does, then plays the engine's part on them, either in one line
// (navigate_and_commit, request_new_window) or step by step (FakeNavigation:
// start, redirect, commit), and looks at what the platform decided and what
// it asked the engine to build.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vitrine/backend.h"

namespace vitrine::fake {

// One window the platform asked for, as the fake engine keeps it.
struct FakeWindow {
  WindowRequest request;
  WindowEvents* events = nullptr;
  bool destroyed = false;           // the native window is gone (closed, or destroyed by the platform)
  bool released = false;            // the platform let go of its NativeWindow
  std::string current_page;         // the main frame's committed address
  std::vector<std::string> popups;  // addresses the engine opened its own pop-ups for

  // The user closes the window (nothing vetoes it): it is destroyed.
  void close();
};

// Counts the releases of the engine references of one new-window request.
struct ReferenceCounter {
  int first_releases = 0;
  int second_releases = 0;
  // Features whose two references count into this counter.
  WindowFeatures features();
};

class FakeEngine {
 public:
  // Windows in the order they were asked for (also those that failed).
  std::vector<std::shared_ptr<FakeWindow>> windows;
  // When set, create_window fails with this error (after "showing" the window).
  std::optional<Error> create_error;
  // Runs inside the loop once the setup hook has returned (while the loop
  // would be waiting for events).
  std::function<void()> script;

  bool started = false;
  bool quit_called = false;
  bool loop_ran_out = false;  // run() ended with no quit: the real loop would have waited forever
  int ready_calls = 0;

  FakeWindow& window(const std::string& label);
  FakeWindow* find(const std::string& label);
};

// A backend on a FakeEngine, which must outlive it.
std::unique_ptr<Backend> make_fake_backend(FakeEngine& engine);

// A navigation of one window, reported to the platform stage by stage as an
// engine would: before it starts, at each redirect, and when it commits.
class FakeNavigation {
 public:
  FakeNavigation(FakeWindow& window, std::string target, NavigationFrame frame = NavigationFrame::Main);
  // Each returns the platform's verdict; after a Cancel, nothing further happens.
  NavigationVerdict start();
  NavigationVerdict redirect(std::string target);
  // Commits (main frame: the window shows the target) unless it was cancelled.
  void commit();
  bool cancelled() const { return cancelled_; }

 private:
  NavigationVerdict report(const std::string& target);

  FakeWindow& window_;
  std::string target_;
  NavigationFrame frame_;
  bool cancelled_ = false;
};

// Start and commit in one: the verdict of the start.
NavigationVerdict navigate_and_commit(FakeWindow& window, const std::string& target,
                                      NavigationFrame frame = NavigationFrame::Main);

// A page of `window` asks for a new window; an allowed one opens the engine's pop-up.
NewWindowVerdict request_new_window(FakeWindow& window, const std::string& target, WindowFeatures features = {});

}  // namespace vitrine::fake
