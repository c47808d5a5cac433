#pragma once
// Plain types of web-view windows shared by the platform and the program.

#include <functional>
#include <optional>
#include <utility>

#include "vitrine/url.h"

namespace vitrine {

struct LogicalSize {
  double width = 0;
  double height = 0;
};

struct LogicalPosition {
  double x = 0;
  double y = 0;
};

// The answer to a page's request for a new window.
enum class NewWindowDecision {
  Allow,         // leave the request to the web engine's own handling (its pop-up)
  OpenInWindow,  // show it in a window the handler supplies (no handler here does)
  Deny,          // mark the request handled; nothing opens
};

// One reference to a web-engine object, released exactly once: when the
// handle is destroyed or release() is called, whichever comes first.
class EngineReference {
 public:
  using Release = void (*)(void*);
  EngineReference() = default;
  EngineReference(void* object, Release release_fn) : object_(object), release_(release_fn) {}
  EngineReference(EngineReference&& other) noexcept
      : object_(std::exchange(other.object_, nullptr)), release_(std::exchange(other.release_, nullptr)) {}
  EngineReference& operator=(EngineReference&& other) noexcept {
    if (this != &other) {
      release();
      object_ = std::exchange(other.object_, nullptr);
      release_ = std::exchange(other.release_, nullptr);
    }
    return *this;
  }
  EngineReference(const EngineReference&) = delete;
  EngineReference& operator=(const EngineReference&) = delete;
  ~EngineReference() { release(); }

  void release() {
    if (object_ != nullptr && release_ != nullptr) release_(object_);
    object_ = nullptr;
    release_ = nullptr;
  }
  bool holds() const { return object_ != nullptr; }
  void* get() const { return object_; }

 private:
  void* object_ = nullptr;
  Release release_ = nullptr;
};

// What a page asked for with a new-window request. Owned by the handler,
// which must let go of both engine references before it returns.
struct WindowFeatures {
  std::optional<LogicalSize> size;
  std::optional<LogicalPosition> position;
  EngineReference first_reference;
  EngineReference second_reference;
};

// Answers whether a navigation of the window's page may go ahead.
using NavigationHandler = std::function<bool(const Url& target)>;
// Answers a page's request for a new window; owns the URL and the features.
using NewWindowHandler = std::function<NewWindowDecision(Url target, WindowFeatures features)>;

}  // namespace vitrine
