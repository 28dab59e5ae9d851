/*
 * Each replacement adds one to a shared counter, then forwards to glibc's allocator, whose own
 * free still releases the blocks.
 */
#include "alloc_counter.h"

#include <atomic>
#include <cstddef>

extern "C" {
// The replacements need these entry points, since calling malloc by name would recurse.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t n, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
}

namespace {
// Constant-initialized, so allocations by static constructors count too.
std::atomic<uint64_t> g_allocations{0};
}

uint64_t rf::bench::AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

extern "C" void* malloc(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}

extern "C" void* calloc(std::size_t n, std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(n, size);
}

extern "C" void* realloc(void* p, std::size_t size) {
  // Counted before forwarding, so failed or shrinking calls count too.
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, size);
}
