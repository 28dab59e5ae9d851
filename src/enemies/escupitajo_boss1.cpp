/*
 * Gives the body its velocity once at start, then waits for a trigger contact with a wall or the
 * survivor to end it.
 */
#include "enemies/escupitajo_boss1.h"

#include "core/difficulty.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "player/survivor_link.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(EscupitajoBoss1)

void EscupitajoBoss1::OnStart() {
  if (!rbBala) rbBala = Ref<Rigidbody>(object().Get<Rigidbody>());
  Rigidbody* rb = rbBala.get();
  if (!rb) return;
  rb->SetVelocity(Vec2{0.0f, 1.0f}.Rotated(object().Rotation()) * speedBala);
}

void EscupitajoBoss1::OnTriggerEnter(GameObject& other) {
  // Once a contact has used up the spit, later ones do nothing, so it hurts at most once.
  if (gone_) return;
  if (other.tag == "Pared") {
    gone_ = true;
    engine().Destroy(&object());
  } else if (other.tag == "Player") {
    gone_ = true;
    engine().Destroy(&object());
    survivor::Hurt(kDano * StoredScale(engine().store()).damage);
  }
}

}  // namespace rf
