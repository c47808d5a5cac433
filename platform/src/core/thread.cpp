#include "vitrine/thread.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <exception>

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
    report_failure(failure.what(), SourcePosition::current());
    failed = true;
  } catch (...) {
    report_failure("unknown failure", SourcePosition::current());
    failed = true;
  }
}

ThreadStack::~ThreadStack() {
  if (mapping_ != nullptr) munmap(mapping_, mapping_size_);
}

Result<StartedThread> start_thread(std::size_t stack_size, void* (*entry)(void*), void* argument) {
  if (stack_size < static_cast<std::size_t>(PTHREAD_STACK_MIN)) return Error::from_errno(EINVAL);
  // The thread runs on a stack mapped here, so its size is exactly what was
  // asked: neither ulimit -s nor a cached stack of an earlier thread (which
  // the C library reuses when it is merely large enough) changes it. One
  // inaccessible page below it catches an overflow.
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  if (stack_size % page != 0) return Error::from_errno(EINVAL);
  const std::size_t mapping_size = stack_size + page;
  void* mapping = mmap(nullptr, mapping_size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (mapping == MAP_FAILED) return Error::from_errno(errno);
  auto stack = std::make_unique<ThreadStack>(mapping, mapping_size);
  void* stack_bottom = static_cast<char*>(mapping) + page;
  if (mprotect(stack_bottom, stack_size, PROT_READ | PROT_WRITE) != 0) return Error::from_errno(errno);

  pthread_attr_t attributes;
  if (int code = pthread_attr_init(&attributes); code != 0) return Error::from_errno(code);
  int code = pthread_attr_setstack(&attributes, stack_bottom, stack_size);
  pthread_t thread{};
  if (code == 0) code = pthread_create(&thread, &attributes, entry, argument);
  pthread_attr_destroy(&attributes);
  if (code != 0) return Error::from_errno(code);
  return StartedThread{thread, std::move(stack)};
}

Result<void> join_thread(pthread_t thread) {
  if (int code = pthread_join(thread, nullptr); code != 0) return Error::from_errno(code);
  return Ok{};
}

}  // namespace vitrine::detail
