/*
 * Forwards each effect to the render system of the current engine, which is looked up anew per
 * call, so a missing engine or a missing render system makes the call do nothing.
 */
#include "platform/render/effects.h"

#include "platform/render/render_system.h"

namespace rf::effects {

namespace {
RenderSystem* Render() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<RenderSystem>() : nullptr;
}
}  // namespace

void Shake(float strength, float seconds) {
  if (RenderSystem* r = Render()) r->Shake(strength, seconds);
}

void HitFlash(GameObject& o, float seconds) {
  if (RenderSystem* r = Render()) r->FlashObject(o, seconds);
}

void Flash(const std::string& sprite, Vec2 at, float rotationDeg, Vec2 size, float seconds) {
  if (RenderSystem* r = Render()) r->AddFlash(sprite, at, rotationDeg, size, seconds);
}

}  // namespace rf::effects
