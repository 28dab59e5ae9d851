/*
 * Passes feedback requests from game code on to the RenderSystem of the current engine. The system
 * is looked up anew for each call, so no pointer is kept here that could outlive an engine;
 * without an engine or a render system the request is dropped.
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

void Sign(Vec2 at, const std::string& text, const std::string& sprite) {
  if (RenderSystem* r = Render()) r->signs().Show({at, text, sprite});
}

void FloatingText(const std::string& text, Vec2 at, Rgba color) {
  Engine* e = Engine::Current();
  // A system can only come from an engine, so e is not null inside this branch.
  if (RenderSystem* r = Render()) r->signs().Float(text, at, color, e->unscaledTime());
}

void Goal(std::optional<Vec2> at) {
  if (RenderSystem* r = Render()) r->signs().SetGoal(at);
}

void Vignette(float strength) {
  if (RenderSystem* r = Render()) r->signs().SetVignette(r->hitFlashEnabled ? strength : 0.0f);
}

}  // namespace rf::effects
