#pragma once
// Counts heap allocations made by the benchmark binary, Box2D's included: malloc, calloc and
// realloc are replaced in alloc_counter.cpp (glibc), and operator new goes through malloc.

#include <cstdint>

namespace rf::bench {

/// Number of malloc/calloc/realloc calls (so also operator new) since the program started.
/// Any thread; relaxed ordering.
uint64_t AllocationCount();

}  // namespace rf::bench
