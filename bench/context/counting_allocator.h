#pragma once
#include <cstddef>

// How many times the global operator new has been called in this process.
std::size_t allocations_so_far();
