/*
 * Reports failures to standard error with the failing thread's name and source position; fatal
 * ends the process, and panic does the same on the unnamed first thread but throws a Panic on a
 * named one.
 */
#include "vitrine/failure.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vitrine {

namespace detail {
// Set by the entry of every named thread; empty on the process's first thread.
thread_local std::string named_thread;
}  // namespace detail

std::string_view current_thread_name() {
  if (detail::named_thread.empty()) return "main";
  return detail::named_thread;
}

void report_failure(std::string_view message, SourcePosition where) {
  std::string report = "thread '";
  report += current_thread_name();
  report += "' failed at ";
  report += where.file_name();
  report += ':';
  report += std::to_string(where.line);
  report += ':';
  report += std::to_string(where.column);
  report += ":\n";
  report += message;
  report += '\n';
  std::fwrite(report.data(), 1, report.size(), stderr);
  std::fflush(stderr);
}

void fatal(std::string_view message, SourcePosition where) {
  report_failure(message, where);
  // _Exit runs no destructors or exit handlers and flushes no stdio buffers, which is why
  // report_failure flushes stderr itself first.
  std::_Exit(fatal_exit_status);
}

void panic(std::string_view message, SourcePosition where) {
  if (detail::named_thread.empty()) fatal(message, where);
  throw Panic(std::string(message), where);
}

}  // namespace vitrine
