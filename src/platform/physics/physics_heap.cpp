// The physics library's heap. Box2D takes all its memory through b2Alloc_Default / b2Free_Default,
// which the shared library calls through its symbol table, so the definitions here replace its own.
//
// Why: b2World solves each island of touching bodies in a fixed 100 KB stack and takes anything
// larger from the heap, every step. A crowd of zombies around the survivor is one island of a few
// hundred bodies and contacts, so without this every step of a crowd would allocate and free. Freed
// blocks are kept here by power-of-two size class and handed out again, so a world whose needs stop
// growing stops allocating. What is kept is capped; beyond the cap blocks go back to the system.
#include <box2d/b2_settings.h>

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#include "platform/physics/physics.h"

namespace {

constexpr size_t kHeader = 16;  // keeps blocks aligned as malloc's
constexpr int kMinClass = 6;    // 64 bytes
constexpr int kMaxClass = 26;   // 64 MB; larger blocks are not kept
constexpr int kKeptPerClass = 8;
constexpr size_t kKeptBytesCap = size_t(32) << 20;
constexpr uint32_t kUnpooled = 0xFFFFFFFFu;

struct Kept {
  void* blocks[kMaxClass + 1][kKeptPerClass] = {};
  int count[kMaxClass + 1] = {};
  size_t bytes = 0;
};

std::mutex g_mutex;
Kept g_kept;  // guarded by g_mutex
std::atomic<uint64_t> g_systemAllocations{0};

int ClassOf(size_t size) {
  const int c = std::bit_width(size <= 1 ? size_t(1) : size - 1);  // smallest c with 2^c >= size
  return c < kMinClass ? kMinClass : c;
}

void* FromSystem(size_t payload, uint32_t sizeClass) {
  void* raw = std::malloc(kHeader + payload);
  if (!raw) return nullptr;
  g_systemAllocations.fetch_add(1, std::memory_order_relaxed);
  *static_cast<uint32_t*>(raw) = sizeClass;
  return static_cast<char*>(raw) + kHeader;
}

}  // namespace

void* b2Alloc_Default(int32 size) {
  const size_t n = size > 0 ? size_t(size) : 1;
  const int c = ClassOf(n);
  if (c > kMaxClass) return FromSystem(n, kUnpooled);
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (int& k = g_kept.count[c]; k > 0) {
      g_kept.bytes -= size_t(1) << c;
      return g_kept.blocks[c][--k];
    }
  }
  return FromSystem(size_t(1) << c, uint32_t(c));
}

void b2Free_Default(void* mem) {
  if (!mem) return;
  void* raw = static_cast<char*>(mem) - kHeader;
  const uint32_t c = *static_cast<uint32_t*>(raw);
  if (c != kUnpooled) {
    std::lock_guard<std::mutex> lock(g_mutex);
    const size_t bytes = size_t(1) << c;
    if (int& k = g_kept.count[c]; k < kKeptPerClass && g_kept.bytes + bytes <= kKeptBytesCap) {
      g_kept.blocks[c][k++] = mem;
      g_kept.bytes += bytes;
      return;
    }
  }
  std::free(raw);
}

uint64_t rf::PhysicsHeapAllocations() { return g_systemAllocations.load(std::memory_order_relaxed); }
