#pragma once
// 2D rigid-body physics for the engine: bodies, colliders, triggers, contact events, layer filtering
// and masked ray casts. Built on Box2D, which stays hidden behind this header.
//
// The world knows nothing of game objects: every body carries an opaque 64-bit `user` value that the
// engine maps back to its objects. Units are world units and seconds; angles are in degrees,
// counter-clockwise. There is no gravity.
//
// Event timing: contacts are detected from the positions at the start of a step, so an overlap
// created by step k is reported in the events of step k+1. Pairs that end outside a step (a collider
// switched off, a body destroyed) are reported as exits at the front of the events of the next Step.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/scene/vec2.h"

namespace rf {

/// Number of collision layers; layer n has the category bit 1 << n.
inline constexpr int kPhysicsLayerCount = 32;
/// Layer mask that selects every layer.
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

/// Handle to a body. Index + generation: a handle to a destroyed body reads as invalid, never dangles.
struct BodyId {
  uint32_t index = 0xFFFFFFFFu;
  uint32_t generation = 0;
  constexpr bool IsNull() const { return index == 0xFFFFFFFFu; }
  friend constexpr bool operator==(BodyId a, BodyId b) { return a.index == b.index && a.generation == b.generation; }
};

/// Handle to a collider (a shape attached to a body); same rules as BodyId.
struct ColliderId {
  uint32_t index = 0xFFFFFFFFu;
  uint32_t generation = 0;
  constexpr bool IsNull() const { return index == 0xFFFFFFFFu; }
  friend constexpr bool operator==(ColliderId a, ColliderId b) {
    return a.index == b.index && a.generation == b.generation;
  }
};

/// Static bodies never move by themselves; kinematic bodies move by velocity and are not pushed;
/// dynamic bodies are pushed by contacts.
enum class BodyType : uint8_t { Static, Kinematic, Dynamic };

/// Movement constraints of a body. RotationLocked: contacts do not turn it (commanded rotations
/// still do). Frozen: position and rotation locked; commands, velocities and pushes do not move it
/// (a teleport with SetTransform still does), and it blocks dynamic bodies like a wall.
enum class Constraints : uint8_t { Free, RotationLocked, Frozen };

/// World settings.
struct WorldDef {
  int velocityIterations = 8;
  int positionIterations = 3;
  /// Let resting bodies sleep. Off by default: a sleeping body misses overlaps with colliders that
  /// are switched on or teleported next to it.
  bool allowSleep = false;
  /// Ray casts that start inside a collider hit it at distance 0 (normal opposite to the ray).
  bool queriesStartInColliders = true;
};

/// Body settings. Position in world units, angle in degrees.
struct BodyDef {
  BodyType type = BodyType::Dynamic;
  Vec2 position{};
  float angleDeg = 0.0f;
  Vec2 velocity{};
  float angularVelocityDeg = 0.0f;  ///< degrees per second
  float linearDamping = 0.0f;
  float angularDamping = 0.0f;
  Constraints constraints = Constraints::Free;
  bool bullet = false;  ///< continuous collision against other dynamic bodies (fast projectiles)
  uint64_t user = 0;    ///< opaque value handed back in events and query results
};

/// Settings shared by every collider kind.
struct ColliderDef {
  Vec2 offset{};          ///< centre relative to the body, in body space
  bool isTrigger = false; ///< a sensor: reports trigger events and never pushes
  int layer = 0;          ///< 0..31
  float density = 1.0f;   ///< mass per square world unit; 0 is allowed
  float friction = 0.4f;
  float restitution = 0.0f;
  bool enabled = true;    ///< created switched off when false (see SetColliderEnabled)
};

/// A circle collider.
struct CircleDef : ColliderDef {
  float radius = 0.5f;
};

/// A box collider; `size` is the full width and height, `angleDeg` its turn relative to the body.
struct BoxDef : ColliderDef {
  Vec2 size{1.0f, 1.0f};
  float angleDeg = 0.0f;
};

enum class ContactKind : uint8_t {
  TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit
};

/// One contact notification. A trigger event has at least one sensor among the two colliders; a
/// collision event has none. The A/B order is arbitrary but fixed for the life of a pair.
struct ContactEvent {
  ContactKind kind{};
  ColliderId colliderA, colliderB;
  BodyId bodyA, bodyB;
  uint64_t userA = 0, userB = 0;
};

/// Closest ray hit.
struct RayHit {
  ColliderId collider;
  BodyId body;
  uint64_t user = 0;
  Vec2 point{};
  Vec2 normal{};        ///< unit surface normal at the hit, facing the ray's origin
  float distance = 0.0f; ///< world units from the origin
  float fraction = 0.0f; ///< distance / the ray's length
};

/// A collider found by an overlap query.
struct OverlapHit {
  ColliderId collider;
  BodyId body;
  uint64_t user = 0;
};

/// The physics world. Not thread-safe; use from the game thread. Calls with a stale or unknown id
/// are ignored (getters return zero values); definitions with bad values are refused with a message
/// on stderr and a null id.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(const WorldDef& def = {});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- layers ---

  /// Whether colliders on layers a and b touch (both 0..31; symmetric). Default: every pair
  /// collides. Existing pairs that stop colliding end with exit events during the next Step.
  void SetLayersCollide(int a, int b, bool collide);
  /// Current value of the layer collision table; false for layers outside 0..31.
  bool LayersCollide(int a, int b) const;

  // --- bodies ---

  /// Creates a body; returns a null id (and logs) for non-finite values. The body has no collider.
  BodyId CreateBody(const BodyDef& def);
  /// Destroys a body and its colliders. Every pair it was in ends: the exits are reported at the
  /// front of the next Step's events (with this body's ids and user value, now stale).
  void DestroyBody(BodyId body);
  /// True while the body exists.
  bool IsValid(BodyId body) const;
  /// The opaque value given at creation; 0 for an invalid id.
  uint64_t User(BodyId body) const;
  BodyType Type(BodyId body) const;

  /// Commands the body's position for the next Step: a dynamic or kinematic body gets the velocity
  /// that reaches it in that step (contacts still push back) and its previous velocity back after
  /// the step; a static body is moved there. Jumps longer than 1.9 units per step are teleports.
  /// Ignored for Frozen bodies. The last command before a Step wins.
  void MovePosition(BodyId body, Vec2 target);
  /// Commands the rotation (degrees) for the next Step, like MovePosition. Turns of more than 85
  /// degrees in one step are applied directly. Ignored for Frozen bodies.
  void MoveRotation(BodyId body, float angleDeg);
  /// Sets the linear velocity (world units per second); no effect on static bodies.
  void SetVelocity(BodyId body, Vec2 velocity);
  /// Sets the angular velocity in degrees per second; no effect on static bodies.
  void SetAngularVelocity(BodyId body, float degPerSecond);
  /// Teleports the body (no sweep, no push), also when Frozen. Cancels pending moves.
  void SetTransform(BodyId body, Vec2 position, float angleDeg);
  Vec2 Position(BodyId body) const;
  float RotationDeg(BodyId body) const;
  Vec2 Velocity(BodyId body) const;
  /// Changes the constraints; takes effect at the next Step (see Constraints).
  void SetConstraints(BodyId body, Constraints constraints);
  Constraints GetConstraints(BodyId body) const;

  // --- colliders ---

  /// Attaches a circle; null id (and a message) for a bad body, radius <= 0 or a layer outside 0..31.
  ColliderId AddCircle(BodyId body, const CircleDef& def);
  /// Attaches a box; null id (and a message) for a bad body, a size <= 0 or a layer outside 0..31.
  ColliderId AddBox(BodyId body, const BoxDef& def);
  /// Switching off ends every pair of the collider (exits at the front of the next Step's events) and
  /// removes it from contacts and queries; switching on again detects its overlaps anew (enters).
  void SetColliderEnabled(ColliderId collider, bool enabled);
  bool IsColliderEnabled(ColliderId collider) const;
  bool IsValid(ColliderId collider) const;
  /// Owning body; null id for an invalid collider.
  BodyId BodyOf(ColliderId collider) const;
  bool IsTrigger(ColliderId collider) const;
  int Layer(ColliderId collider) const;
  /// Trigger colliders that exist, switched on or off.
  int TriggerCount() const;

  // --- simulation ---

  /// Advances the world by dt seconds (> 0) and gathers this step's events.
  void Step(float dt);
  /// Events of the last Step, in a deterministic order: pending exits from between steps, then
  /// enters and exits in detection order, then stays. Valid until the next Step or world change.
  const std::vector<ContactEvent>& Events() const;

  // --- queries ---

  /// Closest collider hit by the ray from `origin` along `direction` (need not be unit length) up to
  /// `distance`, among colliders whose layer bit is in `layerMask`; triggers count unless
  /// `hitTriggers` is false. Ties go to the lower collider index. Visits only the masked layers.
  std::optional<RayHit> RayCast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                                bool hitTriggers = true) const;
  /// Replaces `out` with every enabled collider on the masked layers that overlaps the circle, in
  /// collider index order.
  void OverlapCircle(Vec2 center, float radius, uint32_t layerMask, std::vector<OverlapHit>& out,
                     bool hitTriggers = true) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// Blocks the physics library has taken from the system heap since the program started. Blocks it
/// frees (such as the scratch memory of solving a large island) are kept and reused by later steps
/// and worlds, so this stops rising once a world's needs stop growing. Any thread.
uint64_t PhysicsHeapAllocations();

}  // namespace rf
