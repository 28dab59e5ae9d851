/*
 * Draws shapes into a buffer of float pixels and turns the result into PNG files. The shape
 * helpers return a distance function with its bounding box, and the combining ones wrap the
 * functions they receive, so no pixel is computed until Canvas::fill samples them. Fill maps
 * pixels back through the current transform, asks the shape for coverage and the paint for colour,
 * then blends into premultiplied pixels. Outline and shadow work from the alpha already on the
 * canvas, so they belong after the fills. Saving converts back to straight 8-bit colour.
 */
#include "raster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace rf::art {

namespace {
float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
float len(float x, float y) { return std::sqrt(x * x + y * y); }
constexpr float kPi = 3.14159265358979f;
}  // namespace

Color hex(uint32_t rgb, float a) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

Color mix(Color a, Color b, float t) {
  t = clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The target takes c's own alpha, so mixing towards it changes brightness but not transparency. A
// channel of 0.4 becomes 0.55 with k = 0.25 and 0.3 with k = -0.25.
Color shade(Color c, float k) {
  Color target = k > 0 ? Color{1, 1, 1, c.a} : Color{0, 0, 0, c.a};
  return mix(c, target, std::fabs(k));
}

Color fade(Color c, float f) { return {c.r, c.g, c.b, c.a * f}; }

Shape circle(float cx, float cy, float r) {
  return {[=](float x, float y) { return len(x - cx, y - cy) - r; }, cx - r, cy - r, cx + r, cy + r};
}

// Estimates the distance from the scaled radius k0 and its gradient, since an ellipse has no
// simple exact formula. With rx = 4, ry = 2 and a point 6 to the right, k0 = 1.5 and k1 = 0.375,
// giving 1.5 * 0.5 / 0.375 = 2.
Shape ellipse(float cx, float cy, float rx, float ry) {
  return {[=](float x, float y) {
            float px = (x - cx), py = (y - cy);
            float k0 = len(px / rx, py / ry);
            float k1 = len(px / (rx * rx), py / (ry * ry));
            // At the centre both k0 and k1 are 0, so the division is replaced by the depth to the
            // nearest edge.
            if (k1 < 1e-6f) return -std::min(rx, ry);
            return k0 * (k0 - 1.0f) / k1;
          },
          cx - rx, cy - ry, cx + rx, cy + ry};
}

Shape rect(float x, float y, float w, float h, float r) {
  float cx = x + w / 2, cy = y + h / 2, hx = w / 2, hy = h / 2;
  // A radius above half the shorter side would leave no straight core, so rect(0, 0, 8, 2, 5) is
  // drawn with r = 1.
  r = std::min({r, hx, hy});
  return {[=](float px, float py) {
            float qx = std::fabs(px - cx) - hx + r, qy = std::fabs(py - cy) - hy + r;
            return len(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
          },
          x, y, x + w, y + h};
}

Shape line(float x0, float y0, float x1, float y1, float thickness) {
  float r = thickness / 2;
  return {[=](float px, float py) {
            float ax = px - x0, ay = py - y0, bx = x1 - x0, by = y1 - y0;
            float bb = bx * bx + by * by;
            // Clamping the projection to the segment gives the round caps. With equal end points t
            // stays 0 and the shape is a disc.
            float t = bb > 0 ? clamp01((ax * bx + ay * by) / bb) : 0;
            return len(ax - bx * t, ay - by * t) - r;
          },
          std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r};
}

// The box starts inverted so that the first point sets all four sides. The distance is the nearest
// edge's, kept squared until the final root; without points it stays at 1e9 and fill paints
// nothing.
Shape poly(std::vector<Vec2> v) {
  Shape s;
  s.x0 = s.y0 = 1e9f;
  s.x1 = s.y1 = -1e9f;
  for (auto& p : v) {
    s.x0 = std::min(s.x0, p.x);
    s.y0 = std::min(s.y0, p.y);
    s.x1 = std::max(s.x1, p.x);
    s.y1 = std::max(s.y1, p.y);
  }
  s.sdf = [v](float px, float py) {
    size_t n = v.size();
    float d = 1e18f, sgn = 1;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
      float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
      float wx = px - v[i].x, wy = py - v[i].y;
      float ee = ex * ex + ey * ey;
      float t = ee > 0 ? clamp01((wx * ex + wy * ey) / ee) : 0;
      float bx = wx - ex * t, by = wy - ey * t;
      d = std::min(d, bx * bx + by * by);
      // Each edge crossed by a horizontal ray from the point flips the sign, so an odd number of
      // crossings means inside, whichever way the points wind. Using >= on one end and < on the
      // other counts a vertex shared by two edges once.
      bool c1 = py >= v[i].y, c2 = py < v[j].y, c3 = ex * wy > ey * wx;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sgn = -sgn;
    }
    return sgn * std::sqrt(d);
  };
  return s;
}

// Taking the absolute distance makes the old outline the middle of the band: a circle of radius 18
// with w = 3 covers radii 16.5 to 19.5. The box must grow by the same half width or fill would
// clip the outer half.
Shape stroke(Shape s, float w) {
  auto f = s.sdf;
  float h = w / 2;
  return {[=](float x, float y) { return std::fabs(f(x, y)) - h; }, s.x0 - h, s.y0 - h, s.x1 + h, s.y1 + h};
}

Shape unite(Shape a, Shape b) {
  auto fa = a.sdf, fb = b.sdf;
  return {[=](float x, float y) { return std::min(fa(x, y), fb(x, y)); }, std::min(a.x0, b.x0),
          std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Being inside the result means being inside a and outside b, hence the negated distance. Cutting
// can only remove area, so a's box still holds.
Shape subtract(Shape a, Shape b) {
  auto fa = a.sdf, fb = b.sdf;
  return {[=](float x, float y) { return std::max(fa(x, y), -fb(x, y)); }, a.x0, a.y0, a.x1, a.y1};
}

Shape intersect(Shape a, Shape b) {
  auto fa = a.sdf, fb = b.sdf;
  return {[=](float x, float y) { return std::max(fa(x, y), fb(x, y)); }, std::max(a.x0, b.x0),
          std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

Shape inflate(Shape s, float d) {
  auto f = s.sdf;
  return {[=](float x, float y) { return f(x, y) - d; }, s.x0 - d, s.y0 - d, s.x1 + d, s.y1 + d};
}

Paint solid(Color c) {
  return [c](float, float) { return c; };
}

Paint linear(float x0, float y0, Color c0, float x1, float y1, Color c1) {
  float dx = x1 - x0, dy = y1 - y0, dd = dx * dx + dy * dy;
  // Projects the point on the gradient's axis; mix clamps the value beyond both ends. Equal end
  // points would divide by zero, so they give c0 everywhere.
  return [=](float x, float y) { return mix(c0, c1, dd > 0 ? ((x - x0) * dx + (y - y0) * dy) / dd : 0); };
}

Paint radial(float cx, float cy, float r, Color c0, Color c1) {
  return [=](float x, float y) { return mix(c0, c1, len(x - cx, y - cy) / r); };
}

float hash2(int x, int y, uint32_t seed) {
  // Unsigned arithmetic lets negative coordinates and large products wrap in a defined way, which
  // keeps the value the same on each run.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // The low 24 bits fit a float exactly, and dividing by their largest value makes both 0 and 1
  // reachable.
  return (h & 0xffffff) / 16777215.0f;
}

// Blends the hashes of the four lattice points around the position. The period counts lattice
// cells after the division by scale, so scale 16 with period 4 repeats every 64 units.
float noise(float x, float y, float scale, uint32_t seed, int period) {
  x /= scale;
  y /= scale;
  int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  float fx = x - ix, fy = y - iy;
  // The remainder of a negative number is negative in C++, so the period is added and reduced
  // again: with period 4, -1 becomes 3.
  auto wrap = [period](int v) { return period > 0 ? ((v % period) + period) % period : v; };
  auto at = [&](int a, int b) { return hash2(wrap(a), wrap(b), seed); };
  // This curve is flat at 0 and 1, which hides creases where lattice cells meet.
  float ux = fx * fx * (3 - 2 * fx), uy = fy * fy * (3 - 2 * fy);
  float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * ux;
  float bot = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * ux;
  return top + (bot - top) * uy;
}

// Halving the scale while doubling the period keeps the repeat distance constant: 16 x 4, 8 x 8
// and 4 x 16 are all 64. Dividing by the summed weights, 1.75 for three octaves, keeps the result
// in 0..1. At least one octave is needed, or the division is 0 / 0.
float fbm(float x, float y, float scale, uint32_t seed, int octaves, int period) {
  float sum = 0, amp = 1, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * noise(x, y, scale, seed + i * 101u, period);
    norm += amp;
    amp *= 0.5f;
    scale /= 2;
    if (period > 0) period *= 2;
  }
  return sum / norm;
}

// The clear colour is spelled out because a default Color has alpha 1. Widening w first makes the
// product a size_t.
Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, Color{0, 0, 0, 0}) {}

void Canvas::push() { stack_.push_back(xf_); }
void Canvas::pop() {
  if (!stack_.empty()) {
    xf_ = stack_.back();
    stack_.pop_back();
  }
}
// The offset goes through the current axes, so after scale(2, 2) a translate(3, 0) moves drawing
// by 6 pixels.
void Canvas::translate(float x, float y) {
  xf_.tx += xf_.a * x + xf_.c * y;
  xf_.ty += xf_.b * x + xf_.d * y;
}
void Canvas::rotate(float deg) {
  float r = deg * kPi / 180.0f, cs = std::cos(r), sn = std::sin(r);
  // All four new entries need the old ones, so they are read from a copy.
  Xf o = xf_;
  xf_.a = o.a * cs + o.c * sn;
  xf_.b = o.b * cs + o.d * sn;
  xf_.c = -o.a * sn + o.c * cs;
  xf_.d = -o.b * sn + o.d * cs;
}
void Canvas::scale(float sx, float sy) {
  xf_.a *= sx;
  xf_.b *= sx;
  xf_.c *= sy;
  xf_.d *= sy;
}

void Canvas::fill(const Shape& s, const Paint& paint, float opacity) {
  const Xf& m = xf_;
  float det = m.a * m.d - m.b * m.c;
  // A transform that flattens the plane has no inverse to map pixels back with.
  if (std::fabs(det) < 1e-9f || opacity <= 0) return;
  float ia = m.d / det, ib = -m.b / det, ic = -m.c / det, id = m.a / det;
  // Converts local distances to pixels by the mean scale: scale(4, 1) gives 2.
  float pxScale = std::sqrt(std::fabs(det));
  float minx = 1e9f, miny = 1e9f, maxx = -1e9f, maxy = -1e9f;
  // All four corners are mapped because rotation can make any of them the extreme. Bit 0 of k
  // picks the x side, bit 1 the y side.
  for (int k = 0; k < 4; ++k) {
    float lx = (k & 1) ? s.x1 : s.x0, ly = (k & 2) ? s.y1 : s.y0;
    float X = m.a * lx + m.c * ly + m.tx, Y = m.b * lx + m.d * ly + m.ty;
    minx = std::min(minx, X);
    miny = std::min(miny, Y);
    maxx = std::max(maxx, X);
    maxy = std::max(maxy, Y);
  }
  int x0 = std::max(0, static_cast<int>(std::floor(minx)) - 1), y0 = std::max(0, static_cast<int>(std::floor(miny)) - 1);
  int x1 = std::min(w_ - 1, static_cast<int>(std::ceil(maxx)) + 1), y1 = std::min(h_ - 1, static_cast<int>(std::ceil(maxy)) + 1);
  auto toLocal = [&](float X, float Y, float& lx, float& ly) {
    X -= m.tx;
    Y -= m.ty;
    lx = ia * X + ic * Y;
    ly = ib * X + id * Y;
  };
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      float lx, ly;
      toLocal(x + 0.5f, y + 0.5f, lx, ly);
      float d = s.sdf(lx, ly) * pxScale;
      float cov;
      // Subsamples lie at most about 0.53 pixels from the pixel centre, so beyond one pixel from
      // the edge a single test decides. Nearer pixels count hits among 16 points: 5 hits give
      // coverage 0.3125.
      if (d < -1.0f) {
        cov = 1;
      } else if (d > 1.0f) {
        continue;
      } else {
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx) {
            float qx, qy;
            toLocal(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4, qx, qy);
            if (s.sdf(qx, qy) <= 0) ++hits;
          }
        if (hits == 0) continue;
        cov = hits / 16.0f;
      }
      Color c = paint(lx, ly);
      float a = clamp01(c.a) * cov * opacity;
      Color& dst = at(x, y);
      // The paint is straight and gets multiplied by a here, while the stored pixel is
      // premultiplied already. Paint 0.8 at a = 0.5 over a stored 0.4 gives 0.4 + 0.2 = 0.6.
      dst.r = c.r * a + dst.r * (1 - a);
      dst.g = c.g * a + dst.g * (1 - a);
      dst.b = c.b * a + dst.b * (1 - a);
      dst.a = a + dst.a * (1 - a);
    }
  }
}

void Canvas::each(const std::function<void(int, int, Color&)>& f) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      Color& p = at(x, y);
      // Clear pixels carry no recoverable colour and would divide by zero, so f receives all zeros
      // for them and has to raise the alpha for its colour to show.
      Color s = p.a > 0 ? Color{p.r / p.a, p.g / p.a, p.b / p.a, p.a} : Color{0, 0, 0, 0};
      f(x, y, s);
      float a = clamp01(s.a);
      p = {clamp01(s.r) * a, clamp01(s.g) * a, clamp01(s.b) * a, a};
    }
}

// Works in whole pixels and ignores the transform stack. Source pixels are premultiplied, so
// opacity scales colour and alpha alike and colour is not multiplied by alpha again.
void Canvas::draw(const Canvas& src, int dx, int dy, float opacity) {
  for (int y = 0; y < src.h_; ++y)
    for (int x = 0; x < src.w_; ++x) {
      int X = x + dx, Y = y + dy;
      if (X < 0 || Y < 0 || X >= w_ || Y >= h_) continue;
      Color s = src.at(x, y);
      Color& d = at(X, Y);
      float a = s.a * opacity;
      d.r = s.r * opacity + d.r * (1 - a);
      d.g = s.g * opacity + d.g * (1 - a);
      d.b = s.b * opacity + d.b * (1 - a);
      d.a = a + d.a * (1 - a);
    }
}

void Canvas::drawScaled(const Canvas& src, float x, float y, float w, float h) {
  auto sample = [&](float u, float v) {
    // Pixel centres lie at half coordinates, so u = 0.5 means exactly column 0. The clamp repeats
    // the border pixels instead of reading past them.
    u = std::clamp(u - 0.5f, 0.0f, src.w_ - 1.0f);
    v = std::clamp(v - 0.5f, 0.0f, src.h_ - 1.0f);
    int iu = static_cast<int>(u), iv = static_cast<int>(v);
    int iu1 = std::min(iu + 1, src.w_ - 1), iv1 = std::min(iv + 1, src.h_ - 1);
    float fu = u - iu, fv = v - iv;
    // Unlike mix, this works on premultiplied pixels, so clear neighbours add no dark fringe to an
    // edge.
    auto lerp = [](Color a, Color b, float t) {
      return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    };
    return lerp(lerp(src.at(iu, iv), src.at(iu1, iv), fu), lerp(src.at(iu, iv1), src.at(iu1, iv1), fu), fv);
  };
  int X0 = std::max(0, static_cast<int>(x)), Y0 = std::max(0, static_cast<int>(y));
  int X1 = std::min(w_, static_cast<int>(std::ceil(x + w))), Y1 = std::min(h_, static_cast<int>(std::ceil(y + h)));
  float sx = src.w_ / w, sy = src.h_ / h;
  // Shrinking needs several samples per target pixel or source pixels would be skipped. Going from
  // 112 to 48 wide gives a ratio of 2.33, hence n = 3 and 9 samples; enlarging uses one.
  int n = std::clamp(static_cast<int>(std::ceil(std::max(sx, sy))), 1, 8);
  for (int Y = Y0; Y < Y1; ++Y)
    for (int X = X0; X < X1; ++X) {
      Color acc{0, 0, 0, 0};
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
          Color c = sample((X + (i + 0.5f) / n - x) * sx, (Y + (j + 0.5f) / n - y) * sy);
          acc.r += c.r;
          acc.g += c.g;
          acc.b += c.b;
          acc.a += c.a;
        }
      float k = 1.0f / (n * n);
      Color& d = at(X, Y);
      float a = acc.a * k;
      d.r = acc.r * k + d.r * (1 - a);
      d.g = acc.g * k + d.g * (1 - a);
      d.b = acc.b * k + d.b * (1 - a);
      d.a = a + d.a * (1 - a);
    }
}

void Canvas::outline(Color c, float radius) {
  int r = static_cast<int>(std::ceil(radius)) + 1;
  // The spread alpha goes to a separate buffer, since changing pixels during the scan would make
  // the outline grow from itself.
  std::vector<float> dil(px_.size(), 0);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      float best = 0;
      for (int j = -r; j <= r; ++j)
        for (int i = -r; i <= r; ++i) {
          int X = x + i, Y = y + j;
          if (X < 0 || Y < 0 || X >= w_ || Y >= h_) continue;
          // The half pixel softens the rim. For radius 1 the weight is 1 at the centre, 0.5 for
          // direct neighbours and about 0.09 for diagonal ones.
          float wgt = clamp01(radius + 0.5f - len(static_cast<float>(i), static_cast<float>(j)));
          best = std::max(best, at(X, Y).a * wgt);
        }
      dil[static_cast<size_t>(y) * w_ + x] = best;
    }
  for (size_t k = 0; k < px_.size(); ++k) {
    Color& p = px_[k];
    float ua = dil[k] * c.a;
    // The factor 1 - p.a puts the outline behind the picture, so opaque pixels keep their colour.
    p.r = p.r + c.r * ua * (1 - p.a);
    p.g = p.g + c.g * ua * (1 - p.a);
    p.b = p.b + c.b * ua * (1 - p.a);
    p.a = p.a + ua * (1 - p.a);
  }
}

void Canvas::shadow(float dx, float dy, float blur, float alpha) {
  std::vector<float> a(px_.size(), 0), tmp(px_.size(), 0);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      int X = x - static_cast<int>(std::lround(dx)), Y = y - static_cast<int>(std::lround(dy));
      if (X >= 0 && Y >= 0 && X < w_ && Y < h_) a[static_cast<size_t>(y) * w_ + x] = at(X, Y).a;
    }
  // Blur is at least one pixel to each side. Samples off the canvas count as 0 with the divisor
  // unchanged, so the shadow fades at the borders. Two passes give a smoother falloff than one
  // box.
  int r = std::max(1, static_cast<int>(blur));
  for (int pass = 0; pass < 2; ++pass) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        float s = 0;
        for (int i = -r; i <= r; ++i) s += (x + i >= 0 && x + i < w_) ? a[static_cast<size_t>(y) * w_ + x + i] : 0;
        tmp[static_cast<size_t>(y) * w_ + x] = s / (2 * r + 1);
      }
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        float s = 0;
        for (int j = -r; j <= r; ++j) s += (y + j >= 0 && y + j < h_) ? tmp[static_cast<size_t>(y + j) * w_ + x] : 0;
        a[static_cast<size_t>(y) * w_ + x] = s / (2 * r + 1);
      }
  }
  for (size_t k = 0; k < px_.size(); ++k) {
    Color& p = px_[k];
    float ua = a[k] * alpha;
    // The shadow is black, and premultiplied black adds nothing to the colour channels, so only
    // alpha changes.
    p.a = p.a + ua * (1 - p.a);
  }
}

// Colour has to shrink together with alpha, or the premultiplied pixels would come out brighter
// when rgba8 divides.
void Canvas::multiplyAlpha(float f) {
  for (auto& p : px_) {
    p.r *= f;
    p.g *= f;
    p.b *= f;
    p.a *= f;
  }
}

// Undoes the premultiplication, since PNG stores straight colour: red 0.25 at alpha 0.5 becomes
// 128. Fully clear pixels are written as zeros to avoid dividing by 0.
std::vector<uint8_t> Canvas::rgba8() const {
  std::vector<uint8_t> out(px_.size() * 4);
  for (size_t k = 0; k < px_.size(); ++k) {
    const Color& p = px_[k];
    float a = clamp01(p.a);
    auto q = [](float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f)); };
    if (a <= 0) {
      out[k * 4] = out[k * 4 + 1] = out[k * 4 + 2] = out[k * 4 + 3] = 0;
      continue;
    }
    out[k * 4] = q(p.r / a);
    out[k * 4 + 1] = q(p.g / a);
    out[k * 4 + 2] = q(p.b / a);
    out[k * 4 + 3] = q(a);
  }
  return out;
}

// Each glyph holds five rows of three cells, so row 4, column 2 is character 14. Lower case is
// drawn as upper case, and a character without a glyph, such as a space, just advances. The
// advance of 4 cells leaves one empty column between letters.
void tinyText(Canvas& c, float x, float y, const std::string& text, float cell, Color col) {
  static const std::map<char, const char*> glyphs = {
      {'A', "010101111101101"}, {'B', "110101110101110"}, {'C', "011100100100011"}, {'D', "110101101101110"},
      {'E', "111100110100111"}, {'F', "111100110100100"}, {'G', "011100101101011"}, {'H', "101101111101101"},
      {'I', "111010010010111"}, {'J', "001001001101010"}, {'K', "101101110101101"}, {'L', "100100100100111"},
      {'M', "101111111101101"}, {'N', "110101101101101"}, {'O', "010101101101010"}, {'P', "110101110100100"},
      {'Q', "010101101110011"}, {'R', "110101110101101"}, {'S', "011100010001110"}, {'T', "111010010010010"},
      {'U', "101101101101111"}, {'V', "101101101101010"}, {'W', "101101111111101"}, {'X', "101101010101101"},
      {'Y', "101101010010010"}, {'Z', "111001010100111"}, {'0', "111101101101111"}, {'1', "010110010010111"},
      {'2', "110001010100111"}, {'3', "110001010001110"}, {'4', "101101111001001"}, {'5', "111100110001110"},
      {'6', "011100111101111"}, {'7', "111001010010010"}, {'8', "111101111101111"}, {'9', "111101111001110"},
      {'/', "001001010100100"}, {'_', "000000000000111"}, {'-', "000000111000000"}, {'.', "000000000000010"},
  };
  float cx = x;
  for (char ch : text) {
    char u = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    auto it = glyphs.find(u);
    if (it != glyphs.end()) {
      for (int r = 0; r < 5; ++r)
        for (int k = 0; k < 3; ++k)
          if (it->second[r * 3 + k] == '1') c.fill(rect(cx + k * cell, y + r * cell, cell, cell), col);
    }
    cx += 4 * cell;
  }
}

bool savePng(const Canvas& c, const std::string& path) {
  // The surface uses this buffer in place without copying it, so the vector must outlive the
  // surface.
  std::vector<uint8_t> bytes = c.rgba8();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), c.width(), c.height(), 32, c.width() * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    std::fprintf(stderr, "spritegen: cannot make a surface for %s: %s\n", path.c_str(), SDL_GetError());
    return false;
  }
  int rc = IMG_SavePNG(s, path.c_str());
  // Freed before the result is tested, so both outcomes release it.
  SDL_FreeSurface(s);
  if (rc != 0) {
    std::fprintf(stderr, "spritegen: cannot write %s: %s\n", path.c_str(), IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace rf::art
