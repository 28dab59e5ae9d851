/*
 * Carries the survivor through a stairway: when the "Player" tag enters, the camera jumps to
 * `destino` first, then the scene-set `player` object.
 */
#include "player/escaleras.h"

#include "platform/scene/object.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(Escaleras)

void Escaleras::OnTriggerEnter(GameObject& other) {
  if (other.tag != "Player") return;
  GameObject* to = destino.get();
  if (!to) return;
  if (ViewCamera* cam = camara.get()) {
    GameObject& c = cam->object();
    c.SetPosition(to->Position());
    // Shifts the local depth by the world difference.
    c.local.depth += to->Depth() - c.Depth();
    c.TouchTransform();
  }
  if (GameObject* p = player.get()) p->SetPosition(to->Position());
}

}  // namespace rf
