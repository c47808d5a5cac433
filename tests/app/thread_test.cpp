/*
 * Checks spawn_named_thread. join returns the body's value, and the stack has exactly the
 * requested size, read back through pthread attributes. A panic in the body is reported on
 * standard error under the thread's name and makes the join a ThreadFailed error after the body's
 * locals are destroyed. A stack too small to create gives the system's EINVAL. The file also
 * checks that fatal on the main thread exits with status 101.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include <string>

#include "vitrine/failure.h"
#include "vitrine/thread.h"

namespace vitrine {
namespace {

// Reads the stack size of the thread that calls it, so it must run inside the spawned body to
// measure that thread.
std::size_t current_stack_size() {
  pthread_attr_t attributes;
  pthread_getattr_np(pthread_self(), &attributes);
  std::size_t size = 0;
  pthread_attr_getstacksize(&attributes, &size);
  pthread_attr_destroy(&attributes);
  return size;
}

TEST(NamedThread, JoinGivesTheBodysResult) {
  auto handle = spawn_named_thread("adder", 1 << 20, [] { return std::string("done"); });
  ASSERT_TRUE(handle.has_value());
  auto result = handle.value().join();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result.value(), "done");
}

TEST(NamedThread, StackIsExactlyTheRequestedSize) {
  // Shifting by 20 gives whole mebibytes: 8, 1 and 3 MiB.
  for (std::size_t size : {std::size_t{8} << 20, std::size_t{1} << 20, std::size_t{3} << 20}) {
    auto handle = spawn_named_thread("measure", size, [] { return current_stack_size(); });
    ASSERT_TRUE(handle.has_value());
    EXPECT_EQ(handle.value().join().value(), size);
  }
}

TEST(NamedThread, PanicIsReportedUnderTheThreadsNameAndTheJoinFails) {
  testing::internal::CaptureStderr();
  auto handle = spawn_named_thread("failing worker", 1 << 20, []() -> int { panic("it broke"); });
  ASSERT_TRUE(handle.has_value());
  auto result = handle.value().join();
  std::string report = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(result.has_error());
  EXPECT_EQ(result.error().kind(), ErrorKind::ThreadFailed);
  // The report names the thread and the file the panic came from, then gives the message on a line
  // of its own.
  EXPECT_NE(report.find("thread 'failing worker' failed at tests/app/thread_test.cpp:"), std::string::npos) << report;
  EXPECT_NE(report.find("\nit broke\n"), std::string::npos) << report;
}

TEST(NamedThread, ReleasesWhatTheBodyBuiltWhenItPanics) {
  int released = 0;
  struct Guard {
    int* counter;
    ~Guard() { ++*counter; }
  };
  testing::internal::CaptureStderr();
  auto handle = spawn_named_thread("unwinding", 1 << 20, [&released]() -> int {
    Guard first{&released};
    Guard second{&released};
    panic("stop");
  });
  ASSERT_TRUE(handle.has_value());
  EXPECT_TRUE(handle.value().join().has_error());
  (void)testing::internal::GetCapturedStderr();
  // Both guards ran their destructors, so the panic unwound the body's stack before the thread
  // ended.
  EXPECT_EQ(released, 2);
}

TEST(NamedThread, AnImpossibleStackIsTheSystemsError) {
  // A one-byte stack is below any size the system accepts, so thread creation fails and the error
  // keeps the system's code.
  auto handle = spawn_named_thread("too small", 1, [] { return 0; });
  ASSERT_TRUE(handle.has_error());
  EXPECT_EQ(handle.error().kind(), ErrorKind::Os);
  EXPECT_EQ(handle.error().os_code(), EINVAL);
}

TEST(FailureReport, FatalOnTheMainThreadEndsWithStatus101) {
  EXPECT_EXIT(fatal("cannot go on"), testing::ExitedWithCode(101), "thread 'main' failed at .*\ncannot go on\n");
}

}  // namespace
}  // namespace vitrine
