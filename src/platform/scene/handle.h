#pragma once
// Handles to scene objects: an index and a generation, so a handle to a destroyed object reads as empty.
#include <cstdint>
#include <functional>

namespace rf {

struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 = never pointed at anything

  constexpr bool IsNull() const { return generation == 0; }
  constexpr bool operator==(const Handle&) const = default;
};

}  // namespace rf

template <>
struct std::hash<rf::Handle> {
  size_t operator()(const rf::Handle& h) const noexcept {
    return std::hash<uint64_t>{}((uint64_t(h.generation) << 32) | h.index);
  }
};
