#pragma once
// Uniform random whole numbers. One seeded generator per run; tests derive their own to script draws.
#include <cstdint>
#include <random>

namespace rf {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : gen_(seed) {}
  virtual ~Random() = default;

  /// Uniform whole number in [minInclusive, maxInclusive]. Returns minInclusive when the range is empty.
  virtual int RangeInclusive(int minInclusive, int maxInclusive);
  /// Uniform whole number in [minInclusive, maxExclusive). Returns minInclusive when the range is empty.
  int RangeExclusive(int minInclusive, int maxExclusive) {
    return maxExclusive <= minInclusive ? minInclusive : RangeInclusive(minInclusive, maxExclusive - 1);
  }
  /// Uniform float in [0, 1).
  virtual float Value();
  /// Restarts the sequence from `seed`.
  void Reseed(uint64_t seed) { gen_.seed(seed); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace rf
