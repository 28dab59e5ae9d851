#pragma once
// Names of the physics room's types, for headers that only point at them.

namespace rf {

struct BodyId;
struct ColliderId;
struct BodyDef;
struct ContactEvent;
struct RayHit;
struct RaycastHit;
class PhysicsWorld;
class PhysicsSystem;
class Rigidbody;
class Collider;
class CircleCollider;
class BoxCollider;

}  // namespace rf
