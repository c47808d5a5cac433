#pragma once
// Threads with a chosen stack size, for work that must not depend on the
// process's default stack (ulimit -s) and whose failure the caller must see.

#include <pthread.h>

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "vitrine/failure.h"
#include "vitrine/result.h"

namespace vitrine {

namespace detail {

// Runs `body` as a thread named `name` (the name is the platform's only: it
// appears in failure reports, the OS thread name is left alone). A Panic or
// any other exception out of `body` is reported and makes `failed` true.
void run_named_thread_body(const std::string& name, const std::function<void()>& body, bool& failed);

// The memory a thread runs on; unmapped once the thread has been joined.
class ThreadStack {
 public:
  ThreadStack(void* mapping, std::size_t size) : mapping_(mapping), mapping_size_(size) {}
  ThreadStack(const ThreadStack&) = delete;
  ThreadStack& operator=(const ThreadStack&) = delete;
  ~ThreadStack();

 private:
  void* mapping_;
  std::size_t mapping_size_;
};

struct StartedThread {
  pthread_t thread;
  std::unique_ptr<ThreadStack> stack;
};

// pthread_create on a stack of exactly `stack_size` bytes (a multiple of the page size).
Result<StartedThread> start_thread(std::size_t stack_size, void* (*entry)(void*), void* argument);
Result<void> join_thread(pthread_t thread);

// What a thread leaves behind for its join: the result or the fact that it failed.
template <class T>
struct ThreadOutcome {
  virtual ~ThreadOutcome() = default;
  virtual void run_body() = 0;

  std::string name;
  std::optional<T> result;
  bool failed = false;

  static void* entry(void* self) {
    auto* outcome = static_cast<ThreadOutcome*>(self);
    run_named_thread_body(
        outcome->name, [outcome] { outcome->run_body(); }, outcome->failed);
    return nullptr;
  }
};

template <class T, class F>
struct ThreadState final : ThreadOutcome<T> {
  explicit ThreadState(F&& function) : body(std::move(function)) {}
  void run_body() override { this->result.emplace(body()); }
  F body;
};

}  // namespace detail

// A running thread whose result can be taken once with join().
template <class T>
class [[nodiscard]] JoinHandle {
 public:
  JoinHandle(detail::StartedThread started, std::unique_ptr<detail::ThreadOutcome<T>> state)
      : thread_(started.thread), stack_(std::move(started.stack)), state_(std::move(state)) {}
  JoinHandle(JoinHandle&& other) noexcept
      : thread_(other.thread_),
        stack_(std::move(other.stack_)),
        state_(std::move(other.state_)),
        joined_(other.joined_) {
    other.joined_ = true;
  }
  JoinHandle& operator=(JoinHandle&&) = delete;
  JoinHandle(const JoinHandle&) = delete;
  JoinHandle& operator=(const JoinHandle&) = delete;
  ~JoinHandle() {
    // A handle dropped without join() still waits, so the state outlives the thread.
    if (!joined_) (void)detail::join_thread(thread_);
  }

  // Blocks until the thread has ended; gives the body's result, or an error of
  // kind ThreadFailed when the body failed (its failure was already reported).
  Result<T> join() {
    joined_ = true;
    if (auto joined = detail::join_thread(thread_); joined.has_error()) return std::move(joined).error();
    stack_.reset();
    if (state_->failed || !state_->result.has_value())
      return Error(ErrorKind::ThreadFailed, "thread '" + state_->name + "' failed");
    return std::move(*state_->result);
  }

 private:
  pthread_t thread_;
  // Declared before the state: on destruction the thread is joined first
  // (in the destructor body), then its stack and state go.
  std::unique_ptr<detail::ThreadStack> stack_;
  std::unique_ptr<detail::ThreadOutcome<T>> state_;
  bool joined_ = false;
};

// Starts `body` on a new thread with a stack of exactly `stack_size` bytes.
// Gives the system's error when the thread cannot be created.
template <class F, class T = std::invoke_result_t<F>>
// NOLINTNEXTLINE(performance-unnecessary-value-param): the name is moved into the thread's state
Result<JoinHandle<T>> spawn_named_thread(std::string name, std::size_t stack_size, F body) {
  std::unique_ptr<detail::ThreadOutcome<T>> state = std::make_unique<detail::ThreadState<T, F>>(std::move(body));
  state->name = std::move(name);
  auto started = detail::start_thread(stack_size, &detail::ThreadOutcome<T>::entry, state.get());
  if (started.has_error()) return std::move(started).error();
  return JoinHandle<T>(std::move(started).value(), std::move(state));
}

}  // namespace vitrine
