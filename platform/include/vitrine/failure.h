#pragma once
// The one place that writes a failure report and the one fatal exit path.
//
// A failure report names the failing thread, the position in the source and
// the message:
//
//   thread '<name>' failed at <file>:<line>:<column>:
//   <message>

#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vitrine {

inline constexpr int fatal_exit_status = 101;

// The name of the calling thread as the platform knows it: "main" for the
// process's first thread, the given name for threads of spawn_named_thread.
std::string_view current_thread_name();

// Writes a failure report for the calling thread to standard error.
void report_failure(std::string_view message, const std::source_location& where);

// Writes a failure report and ends the process with status 101.
[[noreturn]] void fatal(std::string_view message,
                        const std::source_location& where = std::source_location::current());

// Thrown by panic(): it unwinds the failing thread, releasing everything it
// built, up to the thread's entry, which reports it and marks the thread failed.
class Panic : public std::runtime_error {
 public:
  Panic(const std::string& message, const std::source_location& where)
      : std::runtime_error(message), where_(where) {}
  const std::source_location& where() const { return where_; }

 private:
  std::source_location where_;
};

// Fails the calling named thread. On the main thread it is fatal() instead.
[[noreturn]] void panic(std::string_view message,
                        const std::source_location& where = std::source_location::current());

}  // namespace vitrine
