#pragma once
// A small result type for the platform boundary: every platform call that can
// fail returns Result<T>, and the caller must look at it. There is no implicit
// conversion to bool, and reading the wrong alternative is a checked failure.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace vitrine {

enum class ErrorKind {
  Os,            // a system call failed; os_code holds errno
  Runtime,       // the web engine runtime is missing
  WebView,       // the web engine could not create a web view
  Window,        // the windowing system failed
  Url,           // an address did not parse
  Version,       // a version text did not parse
  InvalidInput,  // any other input that was rejected
  ThreadFailed,  // a thread's body failed
};

const char* error_kind_name(ErrorKind kind);

class Error {
 public:
  Error(ErrorKind kind, std::string message, int os_code = 0)
      : kind_(kind), message_(std::move(message)), os_code_(os_code) {}

  // An Os error for errno value `code`, with the system's text for it.
  static Error from_errno(int code);

  ErrorKind kind() const { return kind_; }
  const std::string& message() const { return message_; }
  int os_code() const { return os_code_; }

  // The text a user reads: the message alone.
  std::string text() const { return message_; }
  // The detailed form for failure reports: kind, code where there is one, and text.
  std::string detailed() const;

 private:
  ErrorKind kind_;
  std::string message_;
  int os_code_;
};

namespace detail {
[[noreturn]] inline void bad_result_access(const char* what) {
  std::fputs(what, stderr);
  std::fputc('\n', stderr);
  std::abort();
}
}  // namespace detail

template <class T>
class [[nodiscard]] Result {
 public:
  using value_type = T;

  template <class U = T, std::enable_if_t<std::is_constructible_v<T, U&&> && !std::is_same_v<std::decay_t<U>, Error> &&
                                              !std::is_same_v<std::decay_t<U>, Result>,
                                          int> = 0>
  Result(U&& value) : state_(std::in_place_index<0>, std::forward<U>(value)) {}  // NOLINT(google-explicit-constructor)
  Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}      // NOLINT(google-explicit-constructor)

  bool has_value() const { return state_.index() == 0; }
  bool has_error() const { return state_.index() == 1; }

  T& value() & {
    check_value();
    return std::get<0>(state_);
  }
  const T& value() const& {
    check_value();
    return std::get<0>(state_);
  }
  T&& value() && {
    check_value();
    return std::get<0>(std::move(state_));
  }
  const Error& error() const& {
    check_error();
    return std::get<1>(state_);
  }
  Error&& error() && {
    check_error();
    return std::get<1>(std::move(state_));
  }

 private:
  void check_value() const {
    if (!has_value()) detail::bad_result_access("vitrine::Result: value() on an error");
  }
  void check_error() const {
    if (!has_error()) detail::bad_result_access("vitrine::Result: error() on a value");
  }
  std::variant<T, Error> state_;
};

struct Ok {};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Ok) {}                                      // NOLINT(google-explicit-constructor)
  Result(Error error) : error_(std::move(error)) {}  // NOLINT(google-explicit-constructor)

  bool has_value() const { return !error_.has_value(); }
  bool has_error() const { return error_.has_value(); }
  void value() const {
    if (!has_value()) detail::bad_result_access("vitrine::Result: value() on an error");
  }
  const Error& error() const& {
    if (!has_error()) detail::bad_result_access("vitrine::Result: error() on a value");
    return *error_;
  }
  Error&& error() && {
    if (!has_error()) detail::bad_result_access("vitrine::Result: error() on a value");
    return std::move(*error_);
  }

 private:
  // Holds an Error or nothing.
  class OptionalError {
   public:
    OptionalError() = default;
    OptionalError(Error e) : v_(std::move(e)) {}  // NOLINT(google-explicit-constructor)
    bool has_value() const { return v_.index() == 1; }
    Error& operator*() { return std::get<1>(v_); }
    const Error& operator*() const { return std::get<1>(v_); }

   private:
    std::variant<std::monostate, Error> v_;
  };
  OptionalError error_;
};

}  // namespace vitrine

// Early return of the error of a Result; evaluates to the value otherwise.
// Uses a statement expression (GCC and Clang).
#define VITRINE_TRY(expr)                                                               \
  ({                                                                                    \
    auto&& vitrine_try_result_ = (expr);                                                \
    if (vitrine_try_result_.has_error()) return std::move(vitrine_try_result_).error(); \
    std::move(vitrine_try_result_).value();                                             \
  })
