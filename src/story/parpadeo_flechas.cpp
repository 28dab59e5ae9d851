/*
 * Blinks by counting seconds since the picture was last shown: past 1 s it is hidden, past 2 s it
 * is shown and the count restarts. Either picture component may be absent.
 */
#include "story/parpadeo_flechas.h"

#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"
#include "platform/ui/ui.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(ParpadeoFlechas)

void ParpadeoFlechas::Pintar(bool on) {
  if (auto* s = object().Get<SpriteRenderer>()) s->SetEnabled(on);
  if (auto* i = object().Get<UiImage>()) i->SetEnabled(on);
  visible = on;
}

void ParpadeoFlechas::OnFixedStep(float dt) {
  tiempo += dt;
  if (tiempo > 1 && visible) {
    Pintar(false);
  } else if (tiempo > 2 && !visible) {
    Pintar(true);
    tiempo = 0;
  }
}

}  // namespace rf
