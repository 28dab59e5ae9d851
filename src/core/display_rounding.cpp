#include "core/display_rounding.h"

#include <cmath>
#include <cstdint>

namespace rf {

float RoundHalfEven(float value) {
  if (!std::isfinite(value)) return 0.0f;
  // nearbyint follows the current rounding mode, which is round-to-nearest-even by default; do it
  // explicitly so nothing depends on the floating-point environment.
  double v = value;
  double f = std::floor(v);
  double diff = v - f;
  double r;
  if (diff > 0.5) r = f + 1.0;
  else if (diff < 0.5) r = f;
  else r = std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
  if (r == 0.0) r = 0.0;  // no negative zero
  return float(r);
}

std::string DisplayRounded(float value) {
  float r = RoundHalfEven(value);
  if (!(std::fabs(r) < 9.2e18f)) return "0";
  return std::to_string(int64_t(r));
}

}  // namespace rf
