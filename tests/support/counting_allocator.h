#pragma once
// Global allocation functions that count, for test and benchmark programs that
// link the `counting_allocator` object library. Not for the sanitizer build:
// the sanitizers bring allocation functions of their own.

#include <cstddef>

namespace test_support {

// Calls of the global operator new (all forms) in this process so far.
std::size_t allocations_so_far();
// Calls of the global operator delete with a block (all forms) so far.
std::size_t releases_so_far();

}  // namespace test_support
