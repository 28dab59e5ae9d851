/*
 * Draws nothing and only counts the calls in stats_, so drawing code can run and be measured
 * without any output.
 */
#include "platform/renderer_null.h"

namespace rf {

void NullRenderer::BeginFrame(Color) { ++stats_.frames; }

void NullRenderer::DrawSprite(const Sprite& sprite, RectF dst, float rotationDeg, Color, bool) {
  ++stats_.sprites;
  // An empty sprite counts as empty, never also as culled; both are included in the sprites total.
  if (sprite.Empty()) {
    ++stats_.spritesEmpty;
  } else if (!IsVisible(dst, rotationDeg, {0.0f, 0.0f, size_.x, size_.y})) {
    ++stats_.spritesCulled;
  }
}

void NullRenderer::DrawSpriteFilled(const Sprite&, RectF, float, FillMethod, float, Color, bool) { ++stats_.fills; }
void NullRenderer::DrawRect(RectF, Color, bool) { ++stats_.rects; }
void NullRenderer::DrawCircle(PointF, float, Color, bool) { ++stats_.circles; }

}  // namespace rf
