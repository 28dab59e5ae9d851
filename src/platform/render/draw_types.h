#pragma once
// Plain drawing types shared by the renderer, sprites, text and input. No SDL in here.

#include <algorithm>
#include <cstdint>

namespace rf {

/// An 8-bit-per-channel colour with alpha (255 = opaque), as the renderer draws it.
struct Rgba {
  uint8_t r = 255, g = 255, b = 255, a = 255;

  friend bool operator==(const Rgba&, const Rgba&) = default;
};

/// A point in pixels (screen space: x right, y down).
struct PointF {
  float x = 0.0f, y = 0.0f;

  friend bool operator==(const PointF&, const PointF&) = default;
};

/// An axis-aligned rectangle in pixels: top-left corner and size.
struct RectF {
  float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;

  float Right() const { return x + w; }
  float Bottom() const { return y + h; }
  PointF Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  /// True when p lies inside (left/top edges inclusive, right/bottom exclusive).
  bool Contains(PointF p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  /// True when the two rectangles share some area (touching edges do not count).
  bool Overlaps(const RectF& o) const {
    return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
  }

  friend bool operator==(const RectF&, const RectF&) = default;
};

}  // namespace rf
