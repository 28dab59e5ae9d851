/*
 * Hands a collider's enabling and disabling on to the physics system.
 */
#include "platform/physics/collider.h"

#include "platform/physics/physics_system.h"
#include "platform/scene/engine.h"

namespace rf {

void Collider::OnEnable() {
  // Without a physics system, enabling does nothing.
  if (auto* s = engine().physicsSystem()) s->ColliderEnabled(*this);
}
void Collider::OnDisable() {
  if (auto* s = engine().physicsSystem()) s->ColliderDisabled(*this);
}

}  // namespace rf
