/*
 * Blinks the object's picture from one clock that spans both phases and restarts only when the
 * picture comes back on.
 */
#include "story/parpadeo_flechas.h"

#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"
#include "platform/ui/ui.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(ParpadeoFlechas)

void ParpadeoFlechas::ShowPicture(bool on) {
  if (auto* s = object().Get<SpriteRenderer>()) s->SetEnabled(on);
  if (auto* i = object().Get<UiImage>()) i->SetEnabled(on);
  visible = on;
}

void ParpadeoFlechas::OnFixedStep(float dt) {
  clock += dt;
  if (clock > 1 && visible) {
    ShowPicture(false);
  } else if (clock > 2 && !visible) {
    // Hiding leaves the clock running, so passing 2 means about one second hidden.
    ShowPicture(true);
    clock = 0;
  }
}

}  // namespace rf
