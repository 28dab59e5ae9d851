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
  // The object of each collider, by collider index: a crowd's contacts ask for it twice per event.
  // An entry not forgotten when its index was taken again moves to `staleColliderObjects_`, so an
  // exit reported late for the old collider still finds its object.
  struct ColliderObject {
    uint32_t generation = 0;  // of the collider recorded; 0: none
    Handle object;
  };
  std::vector<ColliderObject> colliderObjects_;
  std::unordered_map<uint64_t, Handle> staleColliderObjects_;  // collider key -> object
  void SetColliderObject(ColliderId c, Handle object);
  void ForgetColliderObject(ColliderId c);
  // Trigger pairs now touching (both directions), so an object destroyed inside a trigger area still
  // gives the other side its leave.
  std::unordered_multimap<uint64_t, ColliderId> touching_;
  std::vector<std::unordered_multimap<uint64_t, ColliderId>::node_type> spareNodes_;  // of ended pairs
  void Touch(uint64_t key, ColliderId other);
  /// Makes spare records until `touching_` and the spares hold `nodes` in all.
  void MakeTouchRoom(size_t nodes);
  static constexpr size_t kTouchRecordsPerTrigger = 32;  // a trigger among a packed crowd touches about ten
  void Forget(ColliderId a, ColliderId b);
};

}  // namespace rf
