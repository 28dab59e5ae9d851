#pragma once
// Bridges scene objects to the physics world: bodies for Rigidbody and collider behaviours, transform
// sync before and after each step, contact hooks after it.
#include <unordered_map>
#include <vector>

#include "platform/scene/engine.h"
#include "platform/physics/physics.h"
#include "platform/physics/fwd.h"

namespace rf {

class PhysicsSystem : public EngineSystem {
 public:
  PhysicsSystem();
  PhysicsWorld& world() { return world_; }

  void FixedStep(float dt) override;
  void ObjectDestroyed(GameObject& o) override;

  // Called by the behaviours.
  void BodyEnabled(Rigidbody& rb);
  void BodyDisabled(Rigidbody& rb);
  void ColliderEnabled(Collider& c);
  void ColliderDisabled(Collider& c);
  /// Makes pending bodies and colliders real (before a step or a query).
  void Flush();
  /// The object of a collider, or null.
  GameObject* ObjectOf(ColliderId c) const;

 private:
  struct BodyEntry {
    Handle object;
    uint32_t syncedVersion = 0;
  };
  void Attach(Collider& c);
  void SyncToWorld();
  void SyncFromWorld();
  void Dispatch();

  PhysicsWorld world_;
  std::vector<Handle> pendingColliders_;
  std::unordered_map<uint64_t, BodyEntry> bodies_;      // body key -> entry
  std::unordered_map<uint64_t, Handle> colliderObjects_;  // collider key -> object
  // Trigger pairs now touching (both directions), so an object destroyed inside a trigger area still
  // gives the other side its leave.
  std::unordered_multimap<uint64_t, ColliderId> touching_;
  std::vector<std::unordered_multimap<uint64_t, ColliderId>::node_type> spareNodes_;  // of ended pairs
  void Touch(uint64_t key, ColliderId other);
  void Forget(ColliderId a, ColliderId b);
};

}  // namespace rf
