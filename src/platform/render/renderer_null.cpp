/*
 * Tallies draw calls in the shared stats and touches no pixels, testing sprites against the
 * pretend target size.
 */
#include "platform/render/renderer_null.h"

namespace rf {

void NullRenderer::BeginFrame(Rgba) { ++stats_.frames; }

void NullRenderer::DrawSprite(const Sprite& sprite, RectF dst, float rotationDeg, Rgba, bool) {
  ++stats_.sprites;
  // An empty sprite counts as empty only, even when it also lies outside the target.
  if (sprite.Empty()) {
    ++stats_.spritesEmpty;
  } else if (!IsVisible(dst, rotationDeg, {0.0f, 0.0f, size_.x, size_.y})) {
    ++stats_.spritesCulled;
  }
}

void NullRenderer::DrawSpriteFilled(const Sprite&, RectF, float, FillMethod, float, Rgba, bool) { ++stats_.fills; }
void NullRenderer::DrawRect(RectF, Rgba, bool) { ++stats_.rects; }
void NullRenderer::DrawCircle(PointF, float, Rgba, bool) { ++stats_.circles; }

}  // namespace rf
