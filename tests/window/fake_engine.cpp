/*
 * Implements the fake engine's backend and the helpers tests use to play the engine. FakeBackend
 * records start and quit in the shared FakeEngine and queues posted tasks. Its run calls the ready
 * callback, drains the queue, runs the engine's script once and drains again. create_window keeps
 * each request as a shared FakeWindow, also held by the returned FakeNativeWindow, so the platform
 * destroying that object marks the record. FakeNavigation and request_new_window reach the
 * platform through the WindowEvents pointer stored at creation.
 */
#include "fake_engine.h"

#include <stdexcept>
#include <utility>

namespace vitrine::fake {

namespace {

class FakeNativeWindow final : public NativeWindow {
 public:
  explicit FakeNativeWindow(std::shared_ptr<FakeWindow> window) : window_(std::move(window)) {}
  // The platform dropping its NativeWindow counts as both releasing it and destroying it, whereas
  // close() sets only destroyed.
  ~FakeNativeWindow() override {
    window_->released = true;
    window_->destroyed = true;
  }

 private:
  std::shared_ptr<FakeWindow> window_;
};

class FakeBackend final : public Backend {
 public:
  explicit FakeBackend(FakeEngine& engine) : engine_(engine) {}

  Result<void> start() override {
    engine_.started = true;
    return Ok{};
  }

  void run(std::function<void()> on_ready) override {
    ++engine_.ready_calls;
    on_ready();
    drain();
    // A quit during setup skips the script. Moving the script out of the engine makes it run at
    // most once.
    if (!engine_.quit_called && engine_.script) {
      auto script = std::move(engine_.script);
      script();
      drain();
    }
    // Tells a test the real loop would have kept waiting for events.
    if (!engine_.quit_called) engine_.loop_ran_out = true;
  }

  void quit() override { engine_.quit_called = true; }

  void post(std::function<void()> task) override { tasks_.push_back(std::move(task)); }

  Result<std::unique_ptr<NativeWindow>> create_window(const WindowRequest& request, WindowEvents& events) override {
    // The record is stored before the error check, so a failed request still appears in windows,
    // marked destroyed.
    auto window = std::make_shared<FakeWindow>();
    window->request = request;
    window->events = &events;
    engine_.windows.push_back(window);
    if (engine_.create_error) {
      window->destroyed = true;
      return *engine_.create_error;
    }
    return std::unique_ptr<NativeWindow>(std::make_unique<FakeNativeWindow>(window));
  }

 private:
  // Bounded: a platform that kept posting would be a bug, not a reason to hang.
  void drain() {
    // FIFO, and tasks posted by a running task run in the same drain. Anything past 1000 tasks
    // stays queued.
    for (int round = 0; round < 1000 && !tasks_.empty(); ++round) {
      auto task = std::move(tasks_.front());
      tasks_.pop_front();
      task();
    }
  }

  FakeEngine& engine_;
  std::deque<std::function<void()>> tasks_;
};

}  // namespace

void FakeWindow::close() {
  // Guards the event so a second close, or a close after the platform destroyed the window, does
  // not report it again.
  if (destroyed) return;
  destroyed = true;
  events->window_destroyed();
}

WindowFeatures ReferenceCounter::features() {
  WindowFeatures made;
  // Each release callback increments its own counter through the void pointer, so the counter must
  // outlive the returned features.
  made.first_reference = EngineReference(&first_releases, [](void* count) { ++*static_cast<int*>(count); });
  made.second_reference = EngineReference(&second_releases, [](void* count) { ++*static_cast<int*>(count); });
  return made;
}

FakeWindow* FakeEngine::find(const std::string& label) {
  // Searches newest first, so a reused label finds the latest window asked for.
  for (auto it = windows.rbegin(); it != windows.rend(); ++it)
    if ((*it)->request.label == label) return it->get();
  return nullptr;
}

FakeWindow& FakeEngine::window(const std::string& label) {
  FakeWindow* found = find(label);
  if (found == nullptr) throw std::logic_error("the platform asked for no window `" + label + "`");
  return *found;
}

std::unique_ptr<Backend> make_fake_backend(FakeEngine& engine) { return std::make_unique<FakeBackend>(engine); }

FakeNavigation::FakeNavigation(FakeWindow& window, std::string target, NavigationFrame frame)
    : window_(window), target_(std::move(target)), frame_(frame) {}

NavigationVerdict FakeNavigation::report(const std::string& target) {
  // After a Cancel, later stages answer Cancel without asking the platform again.
  if (cancelled_) return NavigationVerdict::Cancel;
  const NavigationVerdict verdict = window_.events->navigation_starting(target, frame_);
  cancelled_ = verdict == NavigationVerdict::Cancel;
  return verdict;
}

NavigationVerdict FakeNavigation::start() { return report(target_); }

NavigationVerdict FakeNavigation::redirect(std::string target) {
  target_ = std::move(target);
  return report(target_);
}

void FakeNavigation::commit() {
  if (cancelled_) return;
  // Subframe navigations never change current_page.
  if (frame_ == NavigationFrame::Main) window_.current_page = target_;
}

NavigationVerdict navigate_and_commit(FakeWindow& window, const std::string& target, NavigationFrame frame) {
  FakeNavigation navigation(window, target, frame);
  const NavigationVerdict verdict = navigation.start();
  navigation.commit();
  return verdict;
}

NewWindowVerdict request_new_window(FakeWindow& window, const std::string& target, WindowFeatures features) {
  const NewWindowVerdict verdict = window.events->new_window_requested(target, std::move(features));
  // Only OpenEnginePopup records a pop-up; any other verdict leaves popups unchanged.
  if (verdict == NewWindowVerdict::OpenEnginePopup) window.popups.push_back(target);
  return verdict;
}

}  // namespace vitrine::fake
