#include <gtest/gtest.h>

#include <csignal>
#include <cstddef>
#include <new>

namespace {

// Where the block would go, so that the allocation cannot be left out.
void* volatile kept = nullptr;

TEST(OutOfMemory, AllocationFailureWritesOneLineAndAborts) {
  // An impossible request: the allocator cannot satisfy it on any machine.
  volatile std::size_t huge = std::size_t{1} << 60;
  EXPECT_EXIT({ kept = ::operator new(huge); }, testing::KilledBySignal(SIGABRT),
              "^memory allocation of 1152921504606846976 bytes failed\n$");
}

}  // namespace
