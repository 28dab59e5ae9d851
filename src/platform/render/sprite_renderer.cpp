/*
 * Lists the sprite behaviour with the render system while it is enabled, and gives a culling
 * circle for it.
 */
#include "platform/render/sprite_renderer.h"

#include <cmath>

#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/render/render_system.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(SpriteRenderer)

float SpriteRenderer::BoundingRadius() const {
  Vec2 s = object().LossyScale();
  float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
  // Half the diagonal, which holds at any rotation: 3 by 4 gives 2.5.
  return 0.5f * std::sqrt(w * w + h * h);
}

void SpriteRenderer::OnEnable() {
  if (auto* r = engine().GetSystem<RenderSystem>()) r->Register(*this);
}

void SpriteRenderer::OnDisable() {
  if (auto* r = engine().GetSystem<RenderSystem>()) r->Unregister(*this);
}

}  // namespace rf
