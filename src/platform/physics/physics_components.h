#pragma once
// Bodies and colliders of scene objects, and ray casts. Colliders without a Rigidbody on their own
// object attach to the nearest ancestor's Rigidbody, else to a static body of their own.
// Contacts reach the behaviours of the collider's object: OnTriggerEnter/Stay/Leave when either
// collider is a trigger, OnCollisionEnter/Stay otherwise. Switching a collider off (SetEnabled(false)
// or deactivating its object) reports a leave for every pair it was in.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/registry.h"
#include "platform/physics/physics.h"
#include "platform/scene/vec2.h"
#include "platform/scene/fwd.h"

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

class CircleCollider : public Collider {
 public:
  float radius = 0.5f;
  static void Describe(TypeBuilder<CircleCollider>& t) {
    t.Field("isTrigger", &CircleCollider::isTrigger)
        .Field("offset", &CircleCollider::offset)
        .Field("friction", &CircleCollider::friction)
        .Field("radius", &CircleCollider::radius);
  }
};

class BoxCollider : public Collider {
 public:
  Vec2 size{1, 1};
  static void Describe(TypeBuilder<BoxCollider>& t) {
    t.Field("isTrigger", &BoxCollider::isTrigger)
        .Field("offset", &BoxCollider::offset)
        .Field("friction", &BoxCollider::friction)
        .Field("size", &BoxCollider::size);
  }
};

struct RaycastHit {
  GameObject* object = nullptr;  ///< the collider's object
  Vec2 point;
  float distance = 0;
};

/// The closest collider along the ray (`direction` need not be unit) within `distance` world units
/// whose object's layer is in `layerMask` (bit n = layer n). Triggers are hit too.
std::optional<RaycastHit> Raycast(Engine& engine, Vec2 origin, Vec2 direction, float distance, uint32_t layerMask);

/// Objects of the colliders on the masked layers that overlap the circle (world units), in a fixed order.
/// Triggers count when `hitTriggers`.
std::vector<GameObject*> OverlapCircle(Engine& engine, Vec2 center, float radius, uint32_t layerMask,
                                       bool hitTriggers = true);

/// Whether objects on layers a and b collide (all pairs do unless switched off).
void SetLayersCollide(Engine& engine, int a, int b, bool collide);

}  // namespace rf
