#pragma once
// What colliders share: trigger or solid, offset, friction, and the body they attach to (the nearest
// ancestor's Rigidbody, else a static body of their own).
#include "platform/scene/behaviour.h"
#include "platform/scene/registry.h"
#include "platform/physics/physics.h"
#include "platform/scene/vec2.h"

namespace rf {

class Collider : public Behaviour {
 public:
  bool isTrigger = false;
  Vec2 offset;
  float friction = 0.2f;

  void OnEnable() override;
  void OnDisable() override;

  // Engine side.
  ColliderId colliderId;
  BodyId bodyId;
  bool ownBody = false;  ///< the collider made a static body of its own
};

}  // namespace rf
