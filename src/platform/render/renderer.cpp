/*
 * Computes geometry for partly filled, framed and text pictures, and routes text through the
 * sprite path. The geometry functions keep no state and return values in target pixels. A string
 * passed to DrawText is laid out by the attached TextRenderer, handed to the layout overload,
 * positioned by PlaceText and drawn by the backend's DrawSprite.
 */
#include "platform/render/renderer.h"

#include <algorithm>

#include <cmath>
#include <limits>
#include <numbers>

namespace rf {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Where a ray from the centre at `angle` (radians clockwise from up) meets the rectangle edge.
PointF EdgePoint(PointF c, float hw, float hh, float angle) {
  // Angle 0 gives (0, -1), which is up because y grows downwards.
  float dx = std::sin(angle), dy = -std::cos(angle);
  float inf = std::numeric_limits<float>::infinity();
  // A ray almost parallel to one pair of sides gets infinity there, so the other pair decides and
  // nothing divides by zero.
  float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : inf;
  float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : inf;
  float t = std::min(tx, ty);
  return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

FillGeometry MakeFillGeometry(RectF dst, float fraction, FillMethod method, float rotationDeg, bool flipX) {
  FillGeometry g;
  // The negated comparisons also reject NaN, which `<= 0` would let through.
  if (!(fraction > 0.0f) || !(dst.w > 0.0f) || !(dst.h > 0.0f)) return g;
  fraction = std::min(fraction, 1.0f);
  auto add = [&](PointF p) {
    g.vertices.push_back({p, {(p.x - dst.x) / dst.w, (p.y - dst.y) / dst.h}});
  };

  if (method == FillMethod::Horizontal) {
    float right = dst.x + dst.w * fraction;
    add({dst.x, dst.y});
    add({right, dst.y});
    add({right, dst.Bottom()});
    add({dst.x, dst.Bottom()});
    g.indices = {0, 1, 2, 0, 2, 3};
  } else {
    PointF c = dst.Center();
    float hw = dst.w * 0.5f, hh = dst.h * 0.5f;
    float end = fraction * 2.0f * kPi;
    // For a 200 x 100 rectangle this is atan2(100, 50), about 63 degrees; the others follow by
    // symmetry, in ascending order as the fan needs.
    float corner = std::atan2(hw, hh);  // angle of the top-right corner
    const float corners[] = {corner, kPi - corner, kPi + corner, 2.0f * kPi - corner};
    add(c);
    add(EdgePoint(c, hw, hh, 0.0f));
    for (float a : corners) {
      // Corners the sweep has passed keep the outline on the rectangle. At fraction 0.5 two are
      // added, giving five vertices and three triangles.
      if (a < end) add(EdgePoint(c, hw, hh, a));
    }
    add(EdgePoint(c, hw, hh, end));
    for (int i = 1; i + 1 < static_cast<int>(g.vertices.size()); ++i) {
      g.indices.insert(g.indices.end(), {0, i, i + 1});
    }
  }

  // Only the texture is mirrored; the sweep still reveals the same side of `dst`.
  if (flipX) {
    for (auto& v : g.vertices) v.uv.x = 1.0f - v.uv.x;
  }
  // Rotation comes last because texture coordinates are derived from unrotated positions.
  if (rotationDeg != 0.0f) {
    PointF c = dst.Center();
    float r = rotationDeg * kPi / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    for (auto& v : g.vertices) {
      float dx = v.pos.x - c.x, dy = v.pos.y - c.y;
      v.pos = {c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs};
    }
  }
  return g;
}

RectF PlaceText(const TextLayout& layout, RectF box) {
  float w = static_cast<float>(layout.width), h = static_cast<float>(layout.height);
  float x = layout.style.align == HAlign::Left     ? box.x
            : layout.style.align == HAlign::Center ? box.x + (box.w - w) * 0.5f
                                                   : box.Right() - w;
  float y = layout.style.valign == VAlign::Top      ? box.y
            : layout.style.valign == VAlign::Middle ? box.y + (box.h - h) * 0.5f
                                                    : box.Bottom() - h;
  // Whole pixels keep glyphs crisp.
  return {std::round(x), std::round(y), w, h};
}

void Renderer::DrawText(const TextLayout& layout, RectF box, Rgba color) {
  // Counted before the empty check, so blank texts count too; a drawn one also goes through
  // DrawSprite.
  ++stats_.texts;
  if (layout.image.Empty()) return;
  DrawSprite(layout.image, PlaceText(layout, box), 0.0f, color);
}

void Renderer::DrawText(std::string_view utf8, RectF box, const TextStyle& style, Rgba color) {
  if (!text_) {
    ++stats_.texts;
    return;
  }
  // The other overload does the counting here, so a text is counted once.
  DrawText(text_->Layout(utf8, style, box.w), box, color);
}

std::vector<SlicePiece> SliceImage(int width, int height, float border, RectF dst, float drawnBorder) {
  std::vector<SlicePiece> out;
  if (width <= 0 || height <= 0 || !(dst.w > 0) || !(dst.h > 0)) return out;
  // Source and drawn borders are limited separately. A 10 x 10 image with border 8 gets 5, leaving
  // its middle row and column without area, and the loop drops them.
  const float b = std::clamp(border, 0.0f, 0.5f * float(std::min(width, height)));
  const float d = std::clamp(drawnBorder, 0.0f, 0.5f * std::min(dst.w, dst.h));
  const float sx[4] = {0, b, float(width) - b, float(width)};
  const float sy[4] = {0, b, float(height) - b, float(height)};
  const float dx[4] = {dst.x, dst.x + d, dst.x + dst.w - d, dst.x + dst.w};
  const float dy[4] = {dst.y, dst.y + d, dst.y + dst.h - d, dst.y + dst.h};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      RectF src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
      RectF to{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
      if (src.w > 0 && src.h > 0 && to.w > 0 && to.h > 0) out.push_back({src, to});
    }
  return out;
}

}  // namespace rf
