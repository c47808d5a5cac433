#pragma once
// The windowing system and web engine behind the platform. One implementation
// runs on GTK 4 with WebKitGTK; tests use a scripted fake.

#include <functional>
#include <memory>

#include "vitrine/result.h"

namespace vitrine {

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
};

// The GTK 4 backend; the web engine module is loaded when it starts.
std::unique_ptr<Backend> create_gtk_backend();

}  // namespace vitrine
