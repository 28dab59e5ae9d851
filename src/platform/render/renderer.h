#pragma once
// The drawing interface the engine renders through. Backends: SdlRenderer (a window, or a
// software surface for headless screenshots) and NullRenderer (draws nothing, counts calls).
// All coordinates are screen pixels: x right, y down, origin at the top-left of the target.

#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/draw_types.h"
#include "platform/render/sprites.h"
#include "platform/render/text.h"

namespace rf {

/// How a filled image reveals itself as its fraction goes from 0 to 1.
enum class FillMethod {
  Horizontal,  ///< from the left edge to the right
  Radial360,   ///< a sweep clockwise from 12 o'clock around the centre
};

/// One vertex of a fill: position in pixels and texture coordinate (0..1 across the image).
struct FillVertex {
  PointF pos;
  PointF uv;
};

/// Triangles that cover the visible part of a filled image (three indices per triangle).
struct FillGeometry {
  std::vector<FillVertex> vertices;
  std::vector<int> indices;
};

/// The geometry of an image drawn in `dst` with `fraction` (clamped to 0..1; NaN counts as 0)
/// revealed. Radial fills are exact: the fan follows the rectangle's edges and corners.
/// `rotationDeg` turns the result clockwise on screen about the centre of `dst`; `flipX`
/// mirrors the texture coordinates. Fraction 0 gives no triangles.
FillGeometry MakeFillGeometry(RectF dst, float fraction, FillMethod method, float rotationDeg = 0.0f,
                              bool flipX = false);

/// True when `dst` turned by `rotationDeg` may overlap `view`: the cheap test every backend
/// runs before drawing a sprite. Conservative for rotated rectangles (uses their circumscribed
/// square). Empty or NaN rectangles are not visible.
inline bool IsVisible(RectF dst, float rotationDeg, RectF view) {
  if (!(dst.w > 0.0f) || !(dst.h > 0.0f)) return false;
  if (rotationDeg != 0.0f) {
    float half = 0.5f * std::sqrt(dst.w * dst.w + dst.h * dst.h);
    PointF c = dst.Center();
    dst = {c.x - half, c.y - half, 2.0f * half, 2.0f * half};
  }
  return dst.Overlaps(view);
}

/// Culls a batch before drawing: appends to `out` the index of every rectangle in `rects` that
/// overlaps `view` (pass bounding rectangles for rotated sprites). Much cheaper per item than
/// calling DrawSprite on everything; `out` is not cleared, so a reused vector allocates once.
inline void CullToView(std::span<const RectF> rects, RectF view, std::vector<uint32_t>& out) {
  const float right = view.x + view.w, bottom = view.y + view.h;
  const size_t n = rects.size();
  for (size_t i = 0; i < n; ++i) {
    const RectF& r = rects[i];
    if (r.x < right && view.x < r.x + r.w && r.y < bottom && view.y < r.y + r.h) {
      out.push_back(static_cast<uint32_t>(i));
    }
  }
}

/// Where a laid-out text block lands inside `box`, following its style's align and valign.
RectF PlaceText(const TextLayout& layout, RectF box);

/// Calls received since the last ResetStats().
struct RenderStats {
  int frames = 0;
  int sprites = 0;        ///< DrawSprite calls
  int spritesCulled = 0;  ///< of those, skipped as outside the target
  int spritesEmpty = 0;   ///< of those, skipped as empty sprites
  int fills = 0;          ///< DrawSpriteFilled calls
  int rects = 0;
  int circles = 0;
  int texts = 0;
  int texturesMade = 0;   ///< pictures made (or made again) into textures of the renderer
};

/// One piece of a nine-slice picture: a rectangle of the image (pixels) and where it lands.
struct SlicePiece {
  RectF src, dst;
};
/// The nine pieces of an image of `width` x `height` whose frame is `border` image pixels wide on every
/// side, drawn over `dst` with the frame `drawnBorder` pixels wide: corners keep that size, edges
/// stretch along themselves, the middle stretches both ways. A border that does not fit is narrowed
/// to half the smaller side. Pieces of no area are left out.
std::vector<SlicePiece> SliceImage(int width, int height, float border, RectF dst, float drawnBorder);

/// Abstract renderer. Call BeginFrame, any draws, EndFrame, once per frame, on the main thread.
class Renderer {
 public:
  virtual ~Renderer() = default;

  /// Starts a frame by clearing the whole target to `clear`.
  virtual void BeginFrame(Rgba clear) = 0;
  /// Draws a sprite stretched to `dst`, turned `rotationDeg` clockwise on screen about the
  /// centre of `dst`, colours multiplied by `tint` (alpha included), optionally mirrored
  /// left-right. Empty sprites and rectangles outside the target are skipped cheaply.
  virtual void DrawSprite(const Sprite& sprite, RectF dst, float rotationDeg = 0.0f, Rgba tint = {},
                          bool flipX = false) = 0;
  /// Like DrawSprite, but reveals only `fraction` (0..1) of the image; see MakeFillGeometry.
  virtual void DrawSpriteFilled(const Sprite& sprite, RectF dst, float fraction, FillMethod method,
                                float rotationDeg = 0.0f, Rgba tint = {}, bool flipX = false) = 0;
  /// A framed picture drawn as nine slices (SliceImage): its frame `border` image pixels wide lands
  /// `drawnBorder` pixels wide whatever the size of `dst`, so the frame stays crisp. Renderers that
  /// cannot cut images stretch the whole picture.
  virtual void DrawSpriteSliced(const Sprite& sprite, RectF dst, float border, float drawnBorder, Rgba tint = {}) {
    (void)border;
    (void)drawnBorder;
    DrawSprite(sprite, dst, 0.0f, tint);
  }
  /// An axis-aligned rectangle, outlined (1 px) or filled, alpha-blended.
  virtual void DrawRect(RectF rect, Rgba color, bool filled) = 0;
  /// A circle, outlined (1 px) or filled, alpha-blended.
  virtual void DrawCircle(PointF center, float radius, Rgba color, bool filled) = 0;
  /// Ends the frame and shows it (on a window) or leaves it in the surface (software).
  virtual void EndFrame() = 0;
  /// Makes ahead whatever drawing `sprite` the first time would make (a texture on a window's
  /// accelerated renderer), so that draw costs no more than the next ones. Draws nothing.
  virtual void Prepare(const Sprite& sprite) { (void)sprite; }
  /// The target's size in pixels.
  virtual PointF OutputSize() const = 0;
  /// Writes the current target's pixels to a PNG. On a window call it before EndFrame; a
  /// software surface keeps its pixels, so any time works. False (with a log line) on failure.
  virtual bool SavePng(const std::string& path) = 0;

  /// Draws a laid-out text placed in `box` (see PlaceText), its white glyphs tinted `color`.
  void DrawText(const TextLayout& layout, RectF box, Rgba color);
  /// Lays out `utf8` for `box` with the attached TextRenderer and draws it; nothing without one.
  void DrawText(std::string_view utf8, RectF box, const TextStyle& style, Rgba color);
  /// The TextRenderer used by DrawText(string); not owned, may be null.
  void SetTextRenderer(TextRenderer* text) { text_ = text; }
  TextRenderer* GetTextRenderer() const { return text_; }

  const RenderStats& Stats() const { return stats_; }
  void ResetStats() { stats_ = {}; }

 protected:
  RenderStats stats_;
  TextRenderer* text_ = nullptr;
};

}  // namespace rf
