/*
 * Hands moves, velocity and constraints to the physics world while there is a physics system and
 * `bodyId` is set, and otherwise falls back on the object or the fields. Enabling and disabling
 * only notify the system. Position and rotation are read from the scene object, velocity from the
 * world.
 */
#include "platform/physics/rigidbody.h"

#include "platform/physics/physics_system.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(Rigidbody)

namespace {
Constraints WorldConstraints(BodyConstraints c) {
  return c == BodyConstraints::Free ? Constraints::Free : c == BodyConstraints::Frozen ? Constraints::Frozen : Constraints::RotationLocked;
}
}  // namespace

void Rigidbody::OnEnable() {
  if (auto* s = engine().physicsSystem()) s->BodyEnabled(*this);
}
void Rigidbody::OnDisable() {
  if (auto* s = engine().physicsSystem()) s->BodyDisabled(*this);
}

// Without a body the object is moved at once, not during a step.
void Rigidbody::MovePosition(Vec2 p) {
  auto* s = engine().physicsSystem();
  if (s && !bodyId.IsNull()) s->world().MovePosition(bodyId, p);
  else object().SetPosition(p);
}
void Rigidbody::MoveRotation(float deg) {
  auto* s = engine().physicsSystem();
  if (s && !bodyId.IsNull()) s->world().MoveRotation(bodyId, deg);
  else object().SetRotation(deg);
}
// Without a body the velocity is dropped, not kept for later; Velocity() then gives zero.
void Rigidbody::SetVelocity(Vec2 v) {
  if (auto* s = engine().physicsSystem(); s && !bodyId.IsNull()) s->world().SetVelocity(bodyId, v);
}
Vec2 Rigidbody::Velocity() const {
  auto* s = engine().physicsSystem();
  return s && !bodyId.IsNull() ? s->world().Velocity(bodyId) : Vec2{};
}
Vec2 Rigidbody::Position() const { return object().Position(); }
float Rigidbody::Rotation() const { return object().Rotation(); }
void Rigidbody::SetConstraints(BodyConstraints c) {
  // Written with or without a body, since Constraints() answers from this text alone.
  constraints = c == BodyConstraints::Free ? "free" : c == BodyConstraints::Frozen ? "frozen" : "rotationLocked";
  if (auto* s = engine().physicsSystem(); s && !bodyId.IsNull()) s->world().SetConstraints(bodyId, WorldConstraints(c));
}
BodyConstraints Rigidbody::Constraints() const {
  // Unrecognised text reads as Free.
  return constraints == "frozen" ? BodyConstraints::Frozen
         : constraints == "rotationLocked" ? BodyConstraints::RotationLocked
                                           : BodyConstraints::Free;
}

}  // namespace rf
