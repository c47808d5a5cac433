#pragma once
// Loads the web engine module at start. Linked normally, a missing engine
// library would end the process in the dynamic loader before any of our code
// runs; loaded here, its absence is a state the platform can tell the user about.

#include <memory>
#include <string>

#include "engine_module.h"

namespace vitrine::gtk {

class LoadedEngine {
 public:
  LoadedEngine() = default;
  LoadedEngine(void* handle, std::unique_ptr<engine::WebEngine> engine);
  LoadedEngine(LoadedEngine&& other) noexcept;
  LoadedEngine& operator=(LoadedEngine&& other) noexcept;
  LoadedEngine(const LoadedEngine&) = delete;
  LoadedEngine& operator=(const LoadedEngine&) = delete;
  ~LoadedEngine();

  engine::WebEngine* get() const { return engine_.get(); }

 private:
  void* handle_ = nullptr;
  std::unique_ptr<engine::WebEngine> engine_;
};

// The module from beside the running program, else from ../lib/quorvane.
// An error of kind Runtime when it, or the engine library it needs, cannot be
// loaded.
Result<LoadedEngine> load_engine_module();

}  // namespace vitrine::gtk
