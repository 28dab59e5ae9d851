#pragma once
// A scene object's body in the physics world: dynamic, kinematic or static, moved by the step or by
// MovePosition/MoveRotation. Colliders on the object or its children attach to it.
#include <string>

#include "platform/scene/behaviour.h"
#include "platform/scene/registry.h"
#include "platform/physics/physics.h"
#include "platform/scene/vec2.h"

namespace rf {

enum class BodyConstraints { Free, RotationLocked, Frozen };

class Rigidbody : public Behaviour {
 public:
  std::string bodyType = "dynamic";  ///< "dynamic", "kinematic" or "static"
  std::string constraints = "free";  ///< "free", "rotationLocked" or "frozen"
  float linearDamping = 0.0f;
  float density = 1.0f;

  /// The body moves to `p` (world) during the next physics step; contacts still push back.
  void MovePosition(Vec2 p);
  /// The body turns to `deg` during the next physics step.
  void MoveRotation(float deg);
  void SetVelocity(Vec2 v);
  Vec2 Velocity() const;
  Vec2 Position() const;
  float Rotation() const;
  /// Free, rotation locked, or frozen (neither position nor rotation changes).
  void SetConstraints(BodyConstraints c);
  BodyConstraints Constraints() const;

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<Rigidbody>& t) {
    t.Field("bodyType", &Rigidbody::bodyType)
        .Field("constraints", &Rigidbody::constraints)
        .Field("linearDamping", &Rigidbody::linearDamping)
        .Field("density", &Rigidbody::density);
  }

  // Engine side.
  BodyId bodyId;
};

}  // namespace rf
