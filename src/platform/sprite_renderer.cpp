/*
 * Bounds a sprite by half the diagonal of its scaled size, so 3 by 4 gives 2.5.
 */
#include "platform/sprite_renderer.h"

#include <cmath>

#include "platform/object.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(SpriteRenderer)

void LinkSpriteRenderer() {}

float SpriteRenderer::BoundingRadius() const {
  Vec2 s = object().LossyScale();
  float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
  return 0.5f * std::sqrt(w * w + h * h);
}

}  // namespace rf
