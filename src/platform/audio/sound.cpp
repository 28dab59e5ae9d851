/*
 * Passes each sound request to the current engine's AudioSystem, looked up on every call, and
 * drops it when there is none.
 */
#include "platform/audio/sound.h"

#include "platform/audio/audio.h"

namespace rf::sound {

namespace {
AudioSystem* Audio() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<AudioSystem>() : nullptr;
}
}  // namespace

void Play(std::string_view name, Vec2 at) {
  if (AudioSystem* a = Audio()) a->Play(name, at);
}

void PlayUi(std::string_view name) {
  if (AudioSystem* a = Audio()) a->PlayUi(name);
}

}  // namespace rf::sound
