// Small software rasteriser used by the sprite generator: shapes are signed
// distance functions in local coordinates, filled with anti-aliased coverage
// (analytic near-edge test plus 4x4 supersampling) into a premultiplied RGBA canvas.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace rf::art {

/// Straight (not premultiplied) colour, every channel 0..1.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;
};

/// Colour from 0xRRGGBB and an alpha 0..1.
Color hex(uint32_t rgb, float a = 1.0f);
/// Linear blend of two colours, t 0..1.
Color mix(Color a, Color b, float t);
/// Lighter (k > 0, towards white) or darker (k < 0, towards black) copy; |k| 0..1.
Color shade(Color c, float k);
/// Same colour with its alpha multiplied by f.
Color fade(Color c, float f);

struct Vec2 {
  float x = 0, y = 0;
};

/// A region: signed distance in local units (negative inside) and a local bounding box.
struct Shape {
  std::function<float(float, float)> sdf;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

Shape circle(float cx, float cy, float r);
Shape ellipse(float cx, float cy, float rx, float ry);
/// Axis-aligned rectangle from its top-left corner, with corner radius r.
Shape rect(float x, float y, float w, float h, float r = 0);
/// Segment from (x0, y0) to (x1, y1) with round caps and the given full thickness.
Shape line(float x0, float y0, float x1, float y1, float thickness);
/// Simple polygon (either winding); points in local units.
Shape poly(std::vector<Vec2> pts);
/// Ring: the band of width w centred on the outline of s.
Shape stroke(Shape s, float w);
Shape unite(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
/// Grows (d > 0) or shrinks the shape by d local units.
Shape inflate(Shape s, float d);

/// Colour as a function of local position.
using Paint = std::function<Color(float, float)>;
Paint solid(Color c);
/// Gradient from c0 at (x0, y0) to c1 at (x1, y1), clamped.
Paint linear(float x0, float y0, Color c0, float x1, float y1, Color c1);
/// Gradient from c0 at the centre to c1 at radius r, clamped.
Paint radial(float cx, float cy, float r, Color c0, Color c1);

/// Deterministic hash noise 0..1 of an integer lattice point.
float hash2(int x, int y, uint32_t seed);
/// Smooth value noise 0..1; with period > 0 it tiles every `period` units.
float noise(float x, float y, float scale, uint32_t seed, int period = 0);
/// Sum of octaves of value noise 0..1 (tiles if period > 0, period in units of scale).
float fbm(float x, float y, float scale, uint32_t seed, int octaves, int period = 0);

/// RGBA image with premultiplied float pixels and a transform stack for drawing.
class Canvas {
 public:
  /// An empty (transparent) canvas of w x h pixels.
  Canvas(int w, int h);

  int width() const { return w_; }
  int height() const { return h_; }

  /// Premultiplied pixel; coordinates must be inside the canvas.
  Color& at(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
  const Color& at(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }

  /// Transform stack: later drawing is mapped through the current transform.
  void push();
  void pop();
  void translate(float x, float y);
  /// Rotation in degrees; positive turns +x towards +y (clockwise on screen).
  void rotate(float deg);
  void scale(float sx, float sy);

  /// Fills a shape with a paint; opacity 0..1 multiplies the paint's alpha.
  void fill(const Shape& s, const Paint& p, float opacity = 1.0f);
  void fill(const Shape& s, Color c, float opacity = 1.0f) { fill(s, solid(c), opacity); }

  /// Runs f on every pixel with its straight colour; f may change it.
  void each(const std::function<void(int, int, Color&)>& f);
  /// Composites another canvas at integer offset (dx, dy) with opacity.
  void draw(const Canvas& src, int dx, int dy, float opacity = 1.0f);
  /// Composites another canvas scaled into the rectangle (x, y, w, h), bilinear.
  void drawScaled(const Canvas& src, float x, float y, float w, float h);
  /// Adds an outline of the given colour and radius (pixels) behind the content.
  void outline(Color c, float radius);
  /// Adds a soft shadow of the content offset by (dx, dy) pixels behind it.
  void shadow(float dx, float dy, float blur, float alpha);
  /// Multiplies every alpha by f.
  void multiplyAlpha(float f);

  /// Straight 8-bit RGBA bytes, row by row.
  std::vector<uint8_t> rgba8() const;

 private:
  struct Xf {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // px = a*x + c*y + tx, py = b*x + d*y + ty
  };
  int w_, h_;
  std::vector<Color> px_;
  std::vector<Xf> stack_;
  Xf xf_;
};

/// Draws text in a tiny 3x5 pixel font (A-Z, 0-9, a few signs) at pixel size `cell`.
void tinyText(Canvas& c, float x, float y, const std::string& text, float cell, Color col);

/// Writes a canvas as PNG; false with a message on stderr on failure.
bool savePng(const Canvas& c, const std::string& path);

}  // namespace rf::art
