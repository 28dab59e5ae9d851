// Placeholder until the physics system lands: moves apply directly, no contacts, no ray hits.
#include "platform/physics_components.h"

#include "platform/engine.h"
#include "platform/object.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(Rigidbody)
RF_REGISTER_BEHAVIOUR(CircleCollider)
RF_REGISTER_BEHAVIOUR(BoxCollider)

void Rigidbody::MovePosition(Vec2 p) { object().SetPosition(p); }
void Rigidbody::MoveRotation(float deg) { object().SetRotation(deg); }
// The argument is dropped, so Velocity returns a default Vec2 even right after this call.
void Rigidbody::SetVelocity(Vec2) {}
Vec2 Rigidbody::Velocity() const { return {}; }
Vec2 Rigidbody::Position() const { return object().Position(); }
float Rigidbody::Rotation() const { return object().Rotation(); }
// The constraint is held as text, and Constraints compares against these same spellings, so a
// changed word has to change in both. A value other than Free or Frozen is stored as
// "rotationLocked".
void Rigidbody::SetConstraints(BodyConstraints c) {
  constraints = c == BodyConstraints::Free ? "free" : c == BodyConstraints::Frozen ? "frozen" : "rotationLocked";
}
// Text that matches neither word, an empty string included, reads as Free.
BodyConstraints Rigidbody::Constraints() const {
  return constraints == "frozen" ? BodyConstraints::Frozen
         : constraints == "rotationLocked" ? BodyConstraints::RotationLocked
                                           : BodyConstraints::Free;
}
void Rigidbody::OnEnable() {}
void Rigidbody::OnDisable() {}
void Collider::OnEnable() {}
void Collider::OnDisable() {}

// An empty result tells the caller that nothing was hit, whatever the ray or mask.
std::optional<RaycastHit> Raycast(Engine&, Vec2, Vec2, float, uint32_t) { return std::nullopt; }
void SetLayersCollide(Engine&, int, int, bool) {}

}  // namespace rf
