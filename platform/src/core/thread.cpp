#include "vitrine/thread.h"

#include <cerrno>
#include <exception>
#include <source_location>

namespace vitrine::detail {

extern thread_local std::string named_thread;

void run_named_thread_body(const std::string& name, const std::function<void()>& body, bool& failed) {
  named_thread = name;
  try {
    body();
  } catch (const Panic& failure) {
    report_failure(failure.what(), failure.where());
    failed = true;
  } catch (const std::exception& failure) {
    report_failure(failure.what(), std::source_location::current());
    failed = true;
  } catch (...) {
    report_failure("unknown failure", std::source_location::current());
    failed = true;
  }
}

Result<pthread_t> start_thread(std::size_t stack_size, void* (*entry)(void*), void* argument) {
  pthread_attr_t attributes;
  if (int code = pthread_attr_init(&attributes); code != 0) return Error::from_errno(code);
  // The stack is exactly what was asked: an explicit size overrides ulimit -s.
  if (int code = pthread_attr_setstacksize(&attributes, stack_size); code != 0) {
    pthread_attr_destroy(&attributes);
    return Error::from_errno(code);
  }
  pthread_t thread;
  int code = pthread_create(&thread, &attributes, entry, argument);
  pthread_attr_destroy(&attributes);
  if (code != 0) return Error::from_errno(code);
  return thread;
}

Result<void> join_thread(pthread_t thread) {
  if (int code = pthread_join(thread, nullptr); code != 0) return Error::from_errno(code);
  return Ok{};
}

}  // namespace vitrine::detail
