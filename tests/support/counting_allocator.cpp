// Kept in a file of its own so that the compiler cannot inline the
// replacements into their callers.

#include "counting_allocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> allocation_count{0};
std::atomic<std::size_t> release_count{0};

void release(void* block) noexcept {
  if (block == nullptr) return;
  release_count.fetch_add(1, std::memory_order_relaxed);
  std::free(block);  // NOLINT(cppcoreguidelines-no-malloc): the allocator itself
}
}  // namespace

namespace test_support {
std::size_t allocations_so_far() { return allocation_count.load(std::memory_order_relaxed); }
std::size_t releases_so_far() { return release_count.load(std::memory_order_relaxed); }
}  // namespace test_support

// NOLINTBEGIN(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory): the allocator itself
void* operator new(std::size_t size) {
  allocation_count.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }
// NOLINTEND(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory)
