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

#include "platform/physics/box_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/vec2.h"
#include "platform/scene/fwd.h"

namespace rf {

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
