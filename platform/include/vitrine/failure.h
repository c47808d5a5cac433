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

// A position in the source, taken where a default argument is evaluated (the
// caller's line). libstdc++ 12 offers std::source_location only to compilers
// with its builtin, which clang 14 lacks; clang gets the same from its own
// builtins.
struct SourcePosition {
  const char* file = "";
  unsigned line = 0;
  unsigned column = 0;

#if defined(__cpp_lib_source_location)
  static constexpr SourcePosition current(std::source_location here = std::source_location::current()) {
    return SourcePosition{here.file_name(), here.line(), here.column()};
  }
#else
  static constexpr SourcePosition current(const char* file_here = __builtin_FILE(),
                                          unsigned line_here = __builtin_LINE(),
                                          unsigned column_here = __builtin_COLUMN()) {
    return SourcePosition{file_here, line_here, column_here};
  }
#endif
  const char* file_name() const { return file; }
};

// The name of the calling thread as the platform knows it: "main" for the
// process's first thread, the given name for threads of spawn_named_thread.
std::string_view current_thread_name();

// Writes a failure report for the calling thread to standard error.
void report_failure(std::string_view message, SourcePosition where);

// Writes a failure report and ends the process with status 101.
[[noreturn]] void fatal(std::string_view message, SourcePosition where = SourcePosition::current());

// Thrown by panic(): it unwinds the failing thread, releasing everything it
// built, up to the thread's entry, which reports it and marks the thread failed.
class Panic : public std::runtime_error {
 public:
  Panic(const std::string& message, SourcePosition where) : std::runtime_error(message), where_(where) {}
  SourcePosition where() const { return where_; }

 private:
  SourcePosition where_;
};

// Fails the calling named thread. On the main thread it is fatal() instead.
[[noreturn]] void panic(std::string_view message, SourcePosition where = SourcePosition::current());

}  // namespace vitrine
