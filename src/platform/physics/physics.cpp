#include "platform/physics/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>

namespace rf {
namespace {

constexpr float kDegToRad = b2_pi / 180.0f;
constexpr float kRadToDeg = 180.0f / b2_pi;
// Longest commanded move reached through a velocity; Box2D clamps a step's travel at 2 units.
constexpr float kMaxVelocityMove = 1.9f;
// Largest commanded turn reached through an angular velocity; Box2D clamps a step's turn at 90 deg.
constexpr float kMaxVelocityTurn = 85.0f * kDegToRad;
// Mass given to a frozen dynamic body so that contacts cannot move it and it blocks others.
constexpr float kFrozenMass = 1.0e9f;
constexpr uint32_t kNoIndex = 0xFFFFFFFFu;
// A static collider larger than this (world units) goes into the query trees as a grid of pieces of
// at most this size, each pointing at the whole collider. A single entry for a long boundary wall
// would make every tree node above it span the level, so every ray and point query would descend
// into them; pieces keep the nodes as small as the places they cover.
constexpr float kQueryPieceSize = 4.0f;
// Most pieces for one collider; beyond it the pieces grow instead.
constexpr int kMaxQueryPieces = 1024;
// Contacts the world keeps room for per body that moves (a packed crowd has about three each).
constexpr int kContactsPerMovingBody = 4;

bool Finite(float v) { return std::isfinite(v); }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

b2BodyType ToB2(BodyType t) {
  switch (t) {
    case BodyType::Static: return b2_staticBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Dynamic: break;
  }
  return b2_dynamicBody;
}

// Reads back the collider index that CreateFixture stored. The const_cast is needed because
// GetUserData cannot be called on a const fixture; nothing is modified.
uint32_t FixtureIndex(const b2Fixture* f) {
  return static_cast<uint32_t>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

}  // namespace

struct PhysicsWorld::Impl final : public b2ContactListener, public b2ContactFilter {
  // A slot is free while `body` is null. The generation rises at each use: when the body with
  // handle {3, 1} is destroyed and slot 3 is taken again, the new handle is {3, 2} and the old one
  // no longer resolves.
  struct BodySlot {
    b2Body* body = nullptr;
    uint32_t generation = 0;
    uint64_t user = 0;
    BodyType type = BodyType::Dynamic;
    Constraints constraints = Constraints::Free;
    // Set by MovePosition and MoveRotation and consumed by the next PreStep; a second command
    // before that step replaces the first.
    bool hasMove = false, hasTurn = false;
    // Tell PostStep that the velocity was replaced for this step and the saved one has to come
    // back.
    bool restoreVelocity = false, restoreAngular = false;
    b2Vec2 moveTarget{0, 0};
    float turnTarget = 0;  // radians
    b2Vec2 savedVelocity{0, 0};
    float savedAngular = 0;
    // Damping lifted for a commanded move or turn, put back after the step.
    float savedLinearDamping = -1, savedAngularDamping = -1;
    b2Vec2 prePosition{0, 0};  // position before the step (frozen pose, tree displacement)
    float preAngle = 0;
    // Includes colliders that are switched off, so code that uses their fixture must check it for
    // null first.
    std::vector<uint32_t> colliders;
  };
  // Keeps the whole definition beside the fixture: switching a collider off destroys the fixture,
  // and switching it on builds a new one from these fields. Index and generation do not change, so
  // the handle survives.
  struct ColliderSlot {
    b2Fixture* fixture = nullptr;  // null while switched off
    uint32_t generation = 0;
    uint32_t body = kNoIndex;
    bool alive = false;
    bool isTrigger = false;
    bool isCircle = true;
    int layer = 0;
    int32 proxy = b2_nullNode;  // in layerTrees[layer] while enabled and not in pieces
    std::vector<int32> pieces;  // a large static collider's entries in layerTrees[layer] instead
    float density = 1, friction = 0.4f, restitution = 0;
    b2CircleShape circle;
    b2PolygonShape box;
  };
  // Ordered by a, then b, which is the order UpdateKinematicPairs sorts and merges in.
  struct Pair {
    uint32_t a, b;  // collider indices, a < b
    friend bool operator<(Pair x, Pair y) { return x.a != y.a ? x.a < y.a : x.b < y.b; }
    friend bool operator==(Pair x, Pair y) { return x.a == y.a && x.b == y.b; }
  };

  WorldDef def;
  b2World world{b2Vec2(0.0f, 0.0f)};
  std::vector<BodySlot> bodies;
  std::vector<uint32_t> freeBodies;
  std::vector<ColliderSlot> colliders;
  std::vector<uint32_t> freeColliders;
  uint32_t layerMasks[kPhysicsLayerCount];
  b2DynamicTree layerTrees[kPhysicsLayerCount];  // enabled colliders per layer, for queries only
  std::vector<ContactEvent> events;
  std::vector<ContactEvent> pending;  // exits that happened between steps
  std::vector<b2Contact*> began;      // contacts that began during the current step
  bool inStep = false;
  // Overlaps Box2D does not detect: a trigger pair between a kinematic body and a static or
  // kinematic one. Sorted.
  std::vector<Pair> kinematicPairs, kinematicPairsNext;
  int movingBodies = 0;  // bodies that are not static
  int triggers = 0;      // trigger colliders
  int contactRoom = 0;   // contacts the world's pool has room for, made so far

  explicit Impl(const WorldDef& d) : def(d) {
    std::fill(std::begin(layerMasks), std::end(layerMasks), kAllLayers);
    world.SetContactListener(this);
    world.SetContactFilter(this);
    world.SetAllowSleeping(d.allowSleep);
    events.reserve(256);
    pending.reserve(64);
    began.reserve(64);
  }

  ~Impl() override {
    // Box2D tears its contacts down without calling the listener, but be explicit.
    world.SetContactListener(nullptr);
  }

  // --- handles ---

  BodySlot* Body(BodyId id) {
    // An index past the end, an empty slot and an outdated generation all give null, which the
    // public methods treat as an unknown body.
    if (id.index >= bodies.size()) return nullptr;
    BodySlot& s = bodies[id.index];
    return (s.body && s.generation == id.generation) ? &s : nullptr;
  }
  const BodySlot* Body(BodyId id) const { return const_cast<Impl*>(this)->Body(id); }
  ColliderSlot* Collider(ColliderId id) {
    if (id.index >= colliders.size()) return nullptr;
    ColliderSlot& s = colliders[id.index];
    return (s.alive && s.generation == id.generation) ? &s : nullptr;
  }
  const ColliderSlot* Collider(ColliderId id) const { return const_cast<Impl*>(this)->Collider(id); }
  BodyId BodyHandle(uint32_t index) const { return {index, bodies[index].generation}; }
  ColliderId ColliderHandle(uint32_t index) const { return {index, colliders[index].generation}; }

  // --- events ---

  ContactEvent MakeEvent(ContactKind kind, uint32_t ca, uint32_t cb) const {
    // Copies the handles and user values right away, so an exit caused by a destruction still
    // names the body after its slot is cleared.
    const uint32_t ba = colliders[ca].body, bb = colliders[cb].body;
    return {kind, ColliderHandle(ca), ColliderHandle(cb), BodyHandle(ba), BodyHandle(bb), bodies[ba].user,
            bodies[bb].user};
  }
  // Box2D also reports the end of a contact outside a step, when a fixture or body is destroyed.
  // Such exits go to `pending`, because Step begins by clearing `events` and would lose them.
  std::vector<ContactEvent>& Sink() { return inStep ? events : pending; }

  void BeginContact(b2Contact* c) override {
    const b2Fixture* fa = c->GetFixtureA();
    const b2Fixture* fb = c->GetFixtureB();
    const bool trigger = fa->IsSensor() || fb->IsSensor();
    Sink().push_back(MakeEvent(trigger ? ContactKind::TriggerEnter : ContactKind::CollisionEnter,
                               FixtureIndex(fa), FixtureIndex(fb)));
    // Remembered so that CollectStays does not add a stay in the step that already reported the
    // enter.
    if (inStep) began.push_back(c);
  }
  void EndContact(b2Contact* c) override {
    const b2Fixture* fa = c->GetFixtureA();
    const b2Fixture* fb = c->GetFixtureB();
    const bool trigger = fa->IsSensor() || fb->IsSensor();
    Sink().push_back(MakeEvent(trigger ? ContactKind::TriggerExit : ContactKind::CollisionExit,
                               FixtureIndex(fa), FixtureIndex(fb)));
  }
  bool LayersMatch(int la, int lb) const { return (layerMasks[la] >> lb) & 1u; }
  // Takes the place of Box2D's default category, mask and group filter, so the layers of the two
  // slots decide.
  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    return LayersMatch(colliders[FixtureIndex(fa)].layer, colliders[FixtureIndex(fb)].layer);
  }

  // --- bodies and colliders ---

  // Box2D takes every contact from the world's block allocator, which takes a new chunk from the heap
  // whenever the contacts reach a new high: in play, whenever a crowd packs tighter than before. The
  // room is made as bodies come instead, so the steps of a scene whose bodies are all there take
  // nothing from the heap. Blocks taken and given back stay in the pool.
  void GrowContactRoom() {
    const int wanted = kContactsPerMovingBody * movingBodies;
    if (wanted <= contactRoom) return;
    contactRoom = std::max(wanted, 2 * contactRoom);
    b2BlockAllocator* pool = const_cast<b2ContactManager&>(world.GetContactManager()).m_allocator;
    std::vector<void*> blocks(static_cast<size_t>(std::max(0, contactRoom - world.GetContactCount())));
    for (void*& b : blocks) b = pool->Allocate(sizeof(b2Contact));  // every kind of contact has this size
    for (void* b : blocks) pool->Free(b, sizeof(b2Contact));
  }

  void ApplyConstraints(BodySlot& s) {
    // Brings the rotation lock and the mass in line with the constraints. It has to run after a
    // fixture is added or removed as well, because Box2D then recomputes the mass from the
    // fixtures and the frozen mass would be lost.
    b2Body* b = s.body;
    const bool fixed = s.constraints != Constraints::Free;
    if (b->IsFixedRotation() != fixed) {
      b->SetFixedRotation(fixed);  // resets the mass
    } else {
      // SetFixedRotation does nothing when the flag is unchanged. A change from Frozen to another
      // value that is not Free would otherwise keep the huge mass.
      b->ResetMassData();
    }
    // Contacts cannot push static or kinematic bodies, so the mass matters for dynamic ones alone.
    if (s.constraints == Constraints::Frozen && b->GetType() == b2_dynamicBody) {
      b2MassData md;
      b->GetMassData(&md);
      md.mass = kFrozenMass;
      b->SetMassData(&md);
      b->SetLinearVelocity({0, 0});
      b->SetAngularVelocity(0);
    }
  }

  // Enters an enabled collider in its layer's query tree: one entry, or pieces for a large static one
  // (pieces that miss the shape are left out; together the rest cover it).
  void InsertProxy(uint32_t ci) {
    ColliderSlot& c = colliders[ci];
    const b2Shape* shape = c.fixture->GetShape();
    const b2Transform& xf = c.fixture->GetBody()->GetTransform();
    b2AABB aabb;
    shape->ComputeAABB(&aabb, xf, 0);
    void* user = reinterpret_cast<void*>(static_cast<uintptr_t>(ci));
    b2DynamicTree& tree = layerTrees[c.layer];
    const b2Vec2 extent = aabb.upperBound - aabb.lowerBound;
    // Bounds of about 90 by 1 give 23 by 1 pieces; the max keeps at least one piece on each axis.
    int nx = std::max(1, static_cast<int>(std::ceil(extent.x / kQueryPieceSize)));
    int ny = std::max(1, static_cast<int>(std::ceil(extent.y / kQueryPieceSize)));
    // Halves both counts, rounding up, until the grid fits. Bounds of about 390 by 390 start at 98
    // by 98, pass 49 by 49 and end at 25 by 25, which is 625 pieces of about 15.6 units.
    while (nx * ny > kMaxQueryPieces) {
      nx = (nx + 1) / 2;
      ny = (ny + 1) / 2;
    }
    // Moving bodies keep a single entry whatever their size, because UpdateProxies moves one proxy
    // per collider for them.
    if (bodies[c.body].type != BodyType::Static || nx * ny == 1) {
      c.proxy = tree.CreateProxy(aabb, user);
      return;
    }
    // Neighbouring pieces share their computed border, so the pieces tile the box without gaps.
    auto border = [](float lo, float hi, int i, int n) {
      return i == n ? hi : lo + (hi - lo) * static_cast<float>(i) / static_cast<float>(n);
    };
    // The pieces are built in world coordinates, so they take the identity while the shape takes
    // its body's transform.
    const b2Transform identity(b2Vec2(0, 0), b2Rot(0));
    for (int i = 0; i < nx; ++i) {
      for (int j = 0; j < ny; ++j) {
        const b2AABB piece{{border(aabb.lowerBound.x, aabb.upperBound.x, i, nx),
                            border(aabb.lowerBound.y, aabb.upperBound.y, j, ny)},
                           {border(aabb.lowerBound.x, aabb.upperBound.x, i + 1, nx),
                            border(aabb.lowerBound.y, aabb.upperBound.y, j + 1, ny)}};
        b2PolygonShape pieceShape;
        pieceShape.SetAsBox(0.5f * (piece.upperBound.x - piece.lowerBound.x),
                            0.5f * (piece.upperBound.y - piece.lowerBound.y), piece.GetCenter(), 0.0f);
        // For a long thin box turned by 45 degrees, most cells of the grid are empty. Entering
        // them would bring the collider up in queries far from it.
        if (!b2TestOverlap(&pieceShape, 0, shape, 0, identity, xf)) continue;
        c.pieces.push_back(tree.CreateProxy(piece, user));
      }
    }
  }

  // Handles both forms of entry and leaves the slot without any, so a second call does nothing.
  // The tree is found through c.layer, so the layer must not change while entries exist.
  void RemoveProxy(ColliderSlot& c) {
    if (c.proxy != b2_nullNode) layerTrees[c.layer].DestroyProxy(c.proxy);
    c.proxy = b2_nullNode;
    for (int32 p : c.pieces) layerTrees[c.layer].DestroyProxy(p);
    c.pieces.clear();
  }

  // Follows a body's move in the query trees. Static bodies move only by teleports: their entries
  // are made anew.
  void UpdateProxies(const BodySlot& s, b2Vec2 displacement) {
    const b2Transform& xf = s.body->GetTransform();
    for (uint32_t ci : s.colliders) {
      ColliderSlot& c = colliders[ci];
      // A collider that is switched off has no entries to move.
      if (!c.fixture) continue;
      if (s.type == BodyType::Static) {
        RemoveProxy(c);
        InsertProxy(ci);
        continue;
      }
      b2AABB aabb;
      c.fixture->GetShape()->ComputeAABB(&aabb, xf, 0);
      // The displacement lets the tree stretch the stored box ahead of the motion, so a steadily
      // moving body needs reinserting less often.
      layerTrees[c.layer].MoveProxy(c.proxy, aabb, displacement);
    }
  }

  void CreateFixture(uint32_t ci) {
    ColliderSlot& c = colliders[ci];
    BodySlot& s = bodies[c.body];
    b2FixtureDef fd;
    // Box2D clones the shape, so the slot's copy remains as the source for the next time the
    // collider is enabled.
    fd.shape = c.isCircle ? static_cast<const b2Shape*>(&c.circle) : static_cast<const b2Shape*>(&c.box);
    fd.density = c.density;
    fd.friction = c.friction;
    fd.restitution = c.restitution;
    fd.isSensor = c.isTrigger;
    fd.userData.pointer = ci;
    c.fixture = s.body->CreateFixture(&fd);
    // Reads the shape through c.fixture, so it must come after the fixture is created.
    InsertProxy(ci);
    ApplyConstraints(s);
  }

  // Ends every pair of the collider (exits go to `pending`) and removes its fixture.
  void DestroyFixture(uint32_t ci, bool fixMass) {
    ColliderSlot& c = colliders[ci];
    if (!c.fixture) return;
    RemoveProxy(c);
    // Box2D knows nothing of these pairs, so their exits are sent by hand; those of its own
    // contacts come from the call below.
    EndKinematicPairs(ci);
    BodySlot& s = bodies[c.body];
    s.body->DestroyFixture(c.fixture);  // Box2D reports the touching contacts through EndContact
    c.fixture = nullptr;
    if (fixMass) ApplyConstraints(s);
  }

  ColliderId AddCollider(BodyId bodyId, const ColliderDef& d, bool isCircle, float radius, Vec2 size,
                         float angleDeg, const char* what) {
    BodySlot* s = Body(bodyId);
    if (!s) {
      std::fprintf(stderr, "physics: %s: unknown body id %u\n", what, bodyId.index);
      return {};
    }
    if (d.layer < 0 || d.layer >= kPhysicsLayerCount) {
      std::fprintf(stderr, "physics: %s: layer must be 0..31 (got %d)\n", what, d.layer);
      return {};
    }
    if (!Finite(d.offset) || !Finite(d.density) || d.density < 0 || !Finite(d.friction) ||
        !Finite(d.restitution) || !Finite(angleDeg)) {
      std::fprintf(stderr, "physics: %s: offset, angle, density, friction and restitution must be finite "
                           "(density >= 0)\n", what);
      return {};
    }
    if (isCircle ? !(Finite(radius) && radius > 0) : !(Finite(size) && size.x > 0 && size.y > 0)) {
      std::fprintf(stderr, "physics: %s: %s must be > 0 and finite\n", what, isCircle ? "radius" : "size");
      return {};
    }
    uint32_t ci;
    if (!freeColliders.empty()) {
      ci = freeColliders.back();
      freeColliders.pop_back();
    } else {
      ci = static_cast<uint32_t>(colliders.size());
      colliders.emplace_back();
    }
    ColliderSlot& c = colliders[ci];
    c.generation++;
    c.alive = true;
    c.body = bodyId.index;
    c.isTrigger = d.isTrigger;
    triggers += d.isTrigger;
    c.isCircle = isCircle;
    c.layer = d.layer;
    c.density = d.density;
    c.friction = d.friction;
    c.restitution = d.restitution;
    c.proxy = b2_nullNode;
    c.fixture = nullptr;
    if (isCircle) {
      c.circle.m_radius = radius;
      c.circle.m_p = ToB2(d.offset);
    } else {
      c.box.SetAsBox(size.x * 0.5f, size.y * 0.5f, ToB2(d.offset), angleDeg * kDegToRad);
    }
    s->colliders.push_back(ci);
    if (d.enabled) CreateFixture(ci);
    return ColliderHandle(ci);
  }

  // --- kinematic trigger pairs ---

  void EndKinematicPairs(uint32_t ci) {
    // Sends one exit for each recorded pair of this collider, then drops those pairs so the next
    // UpdateKinematicPairs does not report the exits again. Erasing keeps the sorted order that
    // its merge relies on.
    for (const Pair& p : kinematicPairs) {
      if (p.a == ci || p.b == ci) Sink().push_back(MakeEvent(ContactKind::TriggerExit, p.a, p.b));
    }
    std::erase_if(kinematicPairs, [ci](const Pair& p) { return p.a == ci || p.b == ci; });
  }

  // Collects the fixtures that overlap `self`. The skipped cases return true as well, because
  // false would end Box2D's walk before the remaining fixtures are seen.
  struct KinematicQuery final : b2QueryCallback {
    Impl* impl = nullptr;
    const b2Fixture* self = nullptr;
    bool ReportFixture(b2Fixture* other) override {
      const b2Body* ob = other->GetBody();
      // Dynamic bodies are skipped because Box2D makes contacts for them itself, and the overlap
      // would be reported twice.
      if (ob == self->GetBody() || ob->GetType() == b2_dynamicBody) return true;
      if (!self->IsSensor() && !other->IsSensor()) return true;
      const uint32_t a = FixtureIndex(self), b = FixtureIndex(other);
      if (!impl->LayersMatch(impl->colliders[a].layer, impl->colliders[b].layer)) return true;
      // The walk compares bounding boxes that Box2D keeps somewhat enlarged, so the exact shapes
      // have the last word.
      if (!b2TestOverlap(self->GetShape(), 0, other->GetShape(), 0, self->GetBody()->GetTransform(),
                         ob->GetTransform()))
        return true;
      impl->kinematicPairsNext.push_back(a < b ? Pair{a, b} : Pair{b, a});
      return true;
    }
  };

  void UpdateKinematicPairs() {
    kinematicPairsNext.clear();
    KinematicQuery q;
    q.impl = this;
    // Each pair has at least one kinematic side, so starting from kinematic bodies finds them all,
    // including those with static bodies.
    for (const BodySlot& s : bodies) {
      if (!s.body || s.type != BodyType::Kinematic) continue;
      for (uint32_t ci : s.colliders) {
        const b2Fixture* f = colliders[ci].fixture;
        if (!f) continue;
        b2AABB aabb;
        f->GetShape()->ComputeAABB(&aabb, s.body->GetTransform(), 0);
        q.self = f;
        world.QueryAABB(&q, aabb);
      }
    }
    std::sort(kinematicPairsNext.begin(), kinematicPairsNext.end());
    // If kinematic colliders 2 and 5 overlap, each finds the other and {2, 5} is entered twice.
    // Without this the merge would send an extra event.
    kinematicPairsNext.erase(std::unique(kinematicPairsNext.begin(), kinematicPairsNext.end()),
                             kinematicPairsNext.end());
    // Merge the old and new sorted sets into exits, stays and enters.
    auto oldIt = kinematicPairs.begin();
    auto newIt = kinematicPairsNext.begin();
    while (oldIt != kinematicPairs.end() || newIt != kinematicPairsNext.end()) {
      // With old pairs {1, 4}, {2, 5} and new pairs {2, 5}, {3, 6}, the loop sends an exit for {1,
      // 4}, a stay for {2, 5} and an enter for {3, 6}. An exhausted list leaves the rest of the
      // other one to a single branch.
      if (newIt == kinematicPairsNext.end() || (oldIt != kinematicPairs.end() && *oldIt < *newIt)) {
        events.push_back(MakeEvent(ContactKind::TriggerExit, oldIt->a, oldIt->b));
        ++oldIt;
      } else if (oldIt == kinematicPairs.end() || *newIt < *oldIt) {
        events.push_back(MakeEvent(ContactKind::TriggerEnter, newIt->a, newIt->b));
        ++newIt;
      } else {
        events.push_back(MakeEvent(ContactKind::TriggerStay, newIt->a, newIt->b));
        ++oldIt;
        ++newIt;
      }
    }
    // The new list is what the next step compares against, and the old one's memory is used again.
    kinematicPairs.swap(kinematicPairsNext);
  }

  // --- step ---

  void PreStep(float dt) {
    for (BodySlot& s : bodies) {
      if (!s.body) continue;
      b2Body* b = s.body;
      // Recorded for each body, moved or not: PostStep pins frozen bodies to this pose and
      // measures the displacement of the others from it.
      s.prePosition = b->GetPosition();
      s.preAngle = b->GetAngle();
      s.restoreVelocity = s.restoreAngular = false;
      if (s.constraints == Constraints::Frozen) {
        // A move queued for a frozen body is dropped at the step, not saved until the body is
        // released.
        s.hasMove = s.hasTurn = false;
        if (s.type != BodyType::Static) {
          b->SetLinearVelocity({0, 0});
          b->SetAngularVelocity(0);
        }
        continue;
      }
      if (!s.hasMove && !s.hasTurn) continue;
      b2Vec2 pos = b->GetPosition();
      float angle = b->GetAngle();
      bool teleport = false;
      if (s.hasMove) {
        const b2Vec2 d = s.moveTarget - pos;
        // A static body does not move by velocity, and a path beyond the limit would be clamped
        // and fall short, so both are placed at the target directly.
        const bool jump = s.type == BodyType::Static || d.Length() > kMaxVelocityMove;
        if (jump) {
          pos = s.moveTarget;
          teleport = true;
        }
        if (s.type != BodyType::Static) {  // a jump stands still during the step, so it ends at the target
          s.savedVelocity = b->GetLinearVelocity();
          s.restoreVelocity = true;
          // With dt 0.02 and a target 0.5 away the velocity is 25 units per second, which covers
          // the 0.5 in one step unless a contact gets in the way.
          b->SetLinearVelocity(jump ? b2Vec2(0, 0) : (1.0f / dt) * d);
          // The body's damping would shorten the commanded move: it must arrive within the step.
          s.savedLinearDamping = b->GetLinearDamping();
          b->SetLinearDamping(0);
        }
      }
      if (s.hasTurn) {
        // The difference is not reduced to the shorter way round: from 350 to 10 degrees counts as
        // -340, which is past the limit, so the angle is set directly.
        const float d = s.turnTarget - angle;
        const bool jump = s.type == BodyType::Static || std::fabs(d) > kMaxVelocityTurn;
        if (jump) {
          angle = s.turnTarget;
          teleport = true;
        }
        if (s.type != BodyType::Static) {
          s.savedAngular = b->GetAngularVelocity();
          s.restoreAngular = true;
          b->SetAngularVelocity(jump ? 0.0f : d / dt);
          s.savedAngularDamping = b->GetAngularDamping();
          b->SetAngularDamping(0);
        }
      }
      // Targets last for one step; to keep a body moving, the caller has to command it again
      // before each one.
      s.hasMove = s.hasTurn = false;
      if (teleport) {
        // Covers both parts at once. If the turn alone jumps, `pos` is still the current position
        // and the move goes on through its velocity.
        b->SetTransform(pos, angle);
        // The displacement is zero because a jump says nothing about where the body goes next.
        UpdateProxies(s, b2Vec2(0, 0));
      }
    }
  }

  void PostStep() {
    for (BodySlot& s : bodies) {
      if (!s.body || s.type == BodyType::Static) continue;
      b2Body* b = s.body;
      if (s.constraints == Constraints::Frozen) {
        // Contacts could still shift a very heavy body by a little, so the pose from before the
        // step is restored exactly.
        if (b->GetPosition() != s.prePosition || b->GetAngle() != s.preAngle)
          b->SetTransform(s.prePosition, s.preAngle);
        b->SetLinearVelocity({0, 0});
        b->SetAngularVelocity(0);
      }
      // The commanded velocity was a means to reach the target. Left in place, it would carry the
      // body on past it in the following steps.
      if (s.restoreVelocity) b->SetLinearVelocity(s.savedVelocity);
      if (s.restoreAngular) b->SetAngularVelocity(s.savedAngular);
      // CreateBody rejects negative dampings, so -1 can mark that nothing was saved.
      if (s.savedLinearDamping >= 0) b->SetLinearDamping(s.savedLinearDamping);
      if (s.savedAngularDamping >= 0) b->SetAngularDamping(s.savedAngularDamping);
      s.savedLinearDamping = s.savedAngularDamping = -1;
      // Comes last, from the final pose, so that queries between steps find the body where it
      // ended up.
      UpdateProxies(s, b->GetPosition() - s.prePosition);
    }
  }

  void CollectStays() {
    // Sorted by address for the binary search in the loop.
    std::sort(began.begin(), began.end());
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
      // Box2D's list also holds pairs whose bounding boxes overlap without the shapes touching,
      // hence the first test. The second leaves out contacts whose enter was reported in this
      // step.
      if (!c->IsTouching() || std::binary_search(began.begin(), began.end(), c)) continue;
      const b2Fixture* fa = c->GetFixtureA();
      const b2Fixture* fb = c->GetFixtureB();
      const bool trigger = fa->IsSensor() || fb->IsSensor();
      events.push_back(MakeEvent(trigger ? ContactKind::TriggerStay : ContactKind::CollisionStay,
                                 FixtureIndex(fa), FixtureIndex(fb)));
    }
  }

  // --- queries ---

  // The closest hit of a ray over the trees of the masked layers. With `startInside`, a collider that
  // holds the ray's origin wins at distance 0 (the lowest index among them); every such collider's
  // entry meets the ray wherever it is cut short, so the same walk finds them.
  struct RayQuery {
    const Impl* impl = nullptr;
    const b2DynamicTree* tree = nullptr;
    bool hitTriggers = true;
    bool startInside = false;
    uint32_t inside = kNoIndex;  // lowest collider holding the origin
    uint32_t best = kNoIndex;
    float bestFraction = 1.0f;
    b2Vec2 bestNormal{0, 0};
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
      const uint32_t ci = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(tree->GetUserData(proxyId)));
      const ColliderSlot& c = impl->colliders[ci];
      if (!hitTriggers && c.isTrigger) return -1.0f;
      // Once the origin is inside something only colliders at the origin matter: the smallest
      // positive fraction keeps the walk to them.
      constexpr float kAtOrigin = std::numeric_limits<float>::min();
      if (startInside && c.fixture->TestPoint(input.p1)) {
        inside = std::min(inside, ci);
        return kAtOrigin;
      }
      if (inside != kNoIndex) return -1.0f;
      b2RayCastOutput out;
      if (!c.fixture->RayCast(&out, input, 0)) return -1.0f;
      if (out.fraction < bestFraction || (out.fraction == bestFraction && ci < best)) {
        best = ci;
        bestFraction = out.fraction;
        bestNormal = out.normal;
      }
      // Zero would end the walk; the smallest positive fraction keeps it for ties at the origin.
      return out.fraction > 0.0f ? out.fraction : kAtOrigin;
    }
  };

  struct OverlapQuery {
    const Impl* impl = nullptr;
    const b2DynamicTree* tree = nullptr;
    bool hitTriggers = true;
    b2CircleShape circle;
    // Holds the circle's centre, not an identity: OverlapCircle sets it to a translation and
    // leaves the circle itself at the origin.
    b2Transform identity;
    std::vector<OverlapHit>* out = nullptr;
    bool QueryCallback(int32 proxyId) {
      const uint32_t ci = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(tree->GetUserData(proxyId)));
      const ColliderSlot& c = impl->colliders[ci];
      if (!hitTriggers && c.isTrigger) return true;
      if (b2TestOverlap(&circle, 0, c.fixture->GetShape(), 0, identity, c.fixture->GetBody()->GetTransform())) {
        const uint32_t bi = c.body;
        out->push_back({impl->ColliderHandle(ci), impl->BodyHandle(bi), impl->bodies[bi].user});
      }
      return true;
    }
  };
};

// ---------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(const WorldDef& def) : impl_(std::make_unique<Impl>(def)) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a >= kPhysicsLayerCount || b < 0 || b >= kPhysicsLayerCount) {
    std::fprintf(stderr, "physics: SetLayersCollide: layers must be 0..31 (got %d, %d)\n", a, b);
    return;
  }
  Impl& w = *impl_;
  if (w.LayersMatch(a, b) == collide) return;
  if (collide) {
    w.layerMasks[a] |= 1u << b;
    w.layerMasks[b] |= 1u << a;
  } else {
    w.layerMasks[a] &= ~(1u << b);
    w.layerMasks[b] &= ~(1u << a);
  }
  for (Impl::ColliderSlot& c : w.colliders) {
    // Refilter marks the fixture's existing contacts for a new filter check in the next step and
    // touches its proxy, so that pairs without a contact are looked for again.
    if (c.fixture && (c.layer == a || c.layer == b)) c.fixture->Refilter();
  }
  // Create the pairs that may now collide, so the next Step already tests them (no events here).
  const_cast<b2ContactManager&>(w.world.GetContactManager()).FindNewContacts();
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a >= kPhysicsLayerCount || b < 0 || b >= kPhysicsLayerCount) return false;
  return impl_->LayersMatch(a, b);
}

BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
  if (!Finite(def.position) || !Finite(def.angleDeg) || !Finite(def.velocity) ||
      !Finite(def.angularVelocityDeg) || !Finite(def.linearDamping) || !Finite(def.angularDamping) ||
      def.linearDamping < 0 || def.angularDamping < 0) {
    std::fprintf(stderr, "physics: CreateBody: position, angle, velocities and dampings must be finite "
                         "(dampings >= 0)\n");
    return {};
  }
  Impl& w = *impl_;
  uint32_t bi;
  if (!w.freeBodies.empty()) {
    bi = w.freeBodies.back();
    w.freeBodies.pop_back();
  } else {
    bi = static_cast<uint32_t>(w.bodies.size());
    w.bodies.emplace_back();
  }
  b2BodyDef bd;
  bd.type = ToB2(def.type);
  bd.position = ToB2(def.position);
  bd.angle = def.angleDeg * kDegToRad;
  bd.linearVelocity = ToB2(def.velocity);
  bd.angularVelocity = def.angularVelocityDeg * kDegToRad;
  bd.linearDamping = def.linearDamping;
  bd.angularDamping = def.angularDamping;
  bd.fixedRotation = def.constraints != Constraints::Free;
  bd.bullet = def.bullet;
  bd.allowSleep = w.def.allowSleep;
  bd.userData.pointer = bi;
  Impl::BodySlot& s = w.bodies[bi];
  const uint32_t generation = s.generation + 1;
  std::vector<uint32_t> colliders = std::move(s.colliders);  // keeps its capacity
  s = Impl::BodySlot{};
  s.colliders = std::move(colliders);
  s.generation = generation;
  s.user = def.user;
  s.type = def.type;
  s.constraints = def.constraints;
  s.body = w.world.CreateBody(&bd);
  w.ApplyConstraints(s);
  if (def.type != BodyType::Static) {
    ++w.movingBodies;
    w.GrowContactRoom();
  }
  return {bi, generation};
}

void PhysicsWorld::DestroyBody(BodyId id) {
  Impl& w = *impl_;
  Impl::BodySlot* s = w.Body(id);
  if (!s) return;
  for (uint32_t ci : s->colliders) {
    Impl::ColliderSlot& c = w.colliders[ci];
    w.RemoveProxy(c);
    w.EndKinematicPairs(ci);
  }
  w.world.DestroyBody(s->body);  // Box2D reports the touching contacts through EndContact
  s->body = nullptr;
  if (s->type != BodyType::Static) --w.movingBodies;
  for (uint32_t ci : s->colliders) {
    Impl::ColliderSlot& c = w.colliders[ci];
    c.fixture = nullptr;
    c.alive = false;
    w.triggers -= c.isTrigger;
    w.freeColliders.push_back(ci);
  }
  s->colliders.clear();
  w.freeBodies.push_back(id.index);
}

bool PhysicsWorld::IsValid(BodyId id) const { return impl_->Body(id) != nullptr; }

uint64_t PhysicsWorld::User(BodyId id) const {
  const Impl::BodySlot* s = impl_->Body(id);
  // Zero can also be a real user value; IsValid tells a missing body from one that carries 0.
  return s ? s->user : 0;
}

BodyType PhysicsWorld::Type(BodyId id) const {
  const Impl::BodySlot* s = impl_->Body(id);
  return s ? s->type : BodyType::Static;
}

void PhysicsWorld::MovePosition(BodyId id, Vec2 target) {
  Impl::BodySlot* s = impl_->Body(id);
  if (!s || !Finite(target)) return;
  // Only queued: Position keeps returning the old place until the next Step.
  s->hasMove = true;
  s->moveTarget = ToB2(target);
}

void PhysicsWorld::MoveRotation(BodyId id, float angleDeg) {
  Impl::BodySlot* s = impl_->Body(id);
  if (!s || !Finite(angleDeg)) return;
  s->hasTurn = true;
  s->turnTarget = angleDeg * kDegToRad;
}

void PhysicsWorld::SetVelocity(BodyId id, Vec2 v) {
  Impl::BodySlot* s = impl_->Body(id);
  if (!s || !Finite(v) || s->type == BodyType::Static) return;
  // Takes effect at once, but a queued MovePosition replaces it during the next step, after which
  // PostStep brings it back.
  s->body->SetLinearVelocity(ToB2(v));
}

void PhysicsWorld::SetAngularVelocity(BodyId id, float degPerSecond) {
  Impl::BodySlot* s = impl_->Body(id);
  if (!s || !Finite(degPerSecond) || s->type == BodyType::Static) return;
  s->body->SetAngularVelocity(degPerSecond * kDegToRad);
}

void PhysicsWorld::SetTransform(BodyId id, Vec2 position, float angleDeg) {
  Impl::BodySlot* s = impl_->Body(id);
  if (!s || !Finite(position) || !Finite(angleDeg)) return;
  // Cancels queued commands, since the next step would otherwise pull the body away from the pose
  // set here.
  s->hasMove = s->hasTurn = false;
  s->body->SetTransform(ToB2(position), angleDeg * kDegToRad);
  // PostStep skips static bodies, so without this call queries would go on finding a moved one at
  // its old place.
  impl_->UpdateProxies(*s, b2Vec2(0, 0));
}

Vec2 PhysicsWorld::Position(BodyId id) const {
  const Impl::BodySlot* s = impl_->Body(id);
  return s ? FromB2(s->body->GetPosition()) : Vec2{};
}

float PhysicsWorld::RotationDeg(BodyId id) const {
  const Impl::BodySlot* s = impl_->Body(id);
  return s ? s->body->GetAngle() * kRadToDeg : 0.0f;
}

Vec2 PhysicsWorld::Velocity(BodyId id) const {
  const Impl::BodySlot* s = impl_->Body(id);
  return s ? FromB2(s->body->GetLinearVelocity()) : Vec2{};
}

void PhysicsWorld::SetConstraints(BodyId id, Constraints c) {
  Impl::BodySlot* s = impl_->Body(id);
  if (!s || s->constraints == c) return;
  s->constraints = c;
  // Freezing a dynamic body clears its velocities, so it is at rest when released later.
  impl_->ApplyConstraints(*s);
}

Constraints PhysicsWorld::GetConstraints(BodyId id) const {
  const Impl::BodySlot* s = impl_->Body(id);
  return s ? s->constraints : Constraints::Free;
}

ColliderId PhysicsWorld::AddCircle(BodyId body, const CircleDef& def) {
  return impl_->AddCollider(body, def, true, def.radius, {}, 0.0f, "AddCircle");
}

ColliderId PhysicsWorld::AddBox(BodyId body, const BoxDef& def) {
  return impl_->AddCollider(body, def, false, 0.0f, def.size, def.angleDeg, "AddBox");
}

void PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled) {
  Impl& w = *impl_;
  Impl::ColliderSlot* c = w.Collider(id);
  if (!c || (c->fixture != nullptr) == enabled) return;
  if (enabled) {
    w.CreateFixture(id.index);
  } else {
    // Exits of contacts that were touching show up in the events of the next Step.
    w.DestroyFixture(id.index, true);
  }
}

bool PhysicsWorld::IsColliderEnabled(ColliderId id) const {
  const Impl::ColliderSlot* c = impl_->Collider(id);
  return c && c->fixture;
}

bool PhysicsWorld::IsValid(ColliderId id) const { return impl_->Collider(id) != nullptr; }

BodyId PhysicsWorld::BodyOf(ColliderId id) const {
  const Impl::ColliderSlot* c = impl_->Collider(id);
  return c ? impl_->BodyHandle(c->body) : BodyId{};
}

bool PhysicsWorld::IsTrigger(ColliderId id) const {
  const Impl::ColliderSlot* c = impl_->Collider(id);
  return c && c->isTrigger;
}

int PhysicsWorld::TriggerCount() const { return impl_->triggers; }

int PhysicsWorld::Layer(ColliderId id) const {
  const Impl::ColliderSlot* c = impl_->Collider(id);
  return c ? c->layer : -1;
}

void PhysicsWorld::Step(float dt) {
  Impl& w = *impl_;
  // Happens even when dt is rejected. Pending exits are left alone in that case and come out with
  // the next valid step.
  w.events.clear();
  if (!(Finite(dt) && dt > 0)) {
    std::fprintf(stderr, "physics: Step: dt must be > 0 and finite (got %g)\n", dt);
    return;
  }
  w.events.insert(w.events.end(), w.pending.begin(), w.pending.end());
  w.pending.clear();
  w.began.clear();
  // Jumps happen here, so the overlap check that follows already sees bodies at their targets.
  w.PreStep(dt);
  w.UpdateKinematicPairs();  // from the positions at the start of the step, as Box2D's contacts
  w.inStep = true;
  w.world.Step(dt, w.def.velocityIterations, w.def.positionIterations);
  w.inStep = false;
  w.PostStep();
  // Needs the complete list of contacts that began in this step, so it runs after the world has
  // stepped.
  w.CollectStays();
}

// The contents last until the next Step, which clears and refills the same vector.
const std::vector<ContactEvent>& PhysicsWorld::Events() const { return impl_->events; }

std::optional<RayHit> PhysicsWorld::RayCast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                                            bool hitTriggers) const {
  const Impl& w = *impl_;
  if (layerMask == 0 || !Finite(origin) || !Finite(direction) || !Finite(distance) || !(distance > 0) ||
      direction.LengthSquared() == 0.0f)
    return std::nullopt;
  const Vec2 dir = direction.Normalized();
  const b2Vec2 p1 = ToB2(origin);
  const b2Vec2 p2 = ToB2(origin + dir * distance);
  auto hitOf = [&](uint32_t ci, float fraction, b2Vec2 normal) {
    const uint32_t bi = w.colliders[ci].body;
    RayHit h;
    h.collider = w.ColliderHandle(ci);
    h.body = w.BodyHandle(bi);
    h.user = w.bodies[bi].user;
    h.fraction = fraction;
    h.distance = fraction * distance;
    h.point = FromB2(p1 + fraction * (p2 - p1));
    h.normal = FromB2(normal);
    return h;
  };
  Impl::RayQuery rq;
  rq.impl = &w;
  rq.hitTriggers = hitTriggers;
  rq.startInside = w.def.queriesStartInColliders;
  b2RayCastInput input;
  input.p1 = p1;
  input.p2 = p2;
  // The shallowest trees first: a hit there (a zombie's ray meeting the survivor, alone on his layer)
  // shortens the ray before the deep tree of the walls is walked. The closest hit and its tie-break
  // (the lower collider index) do not depend on the order.
  int layers[32];
  int count = 0;
  for (uint32_t m = layerMask; m; m &= m - 1) layers[count++] = std::countr_zero(m);
  std::sort(layers, layers + count,
            [&w](int a, int b) { return w.layerTrees[a].GetHeight() < w.layerTrees[b].GetHeight(); });
  for (int k = 0; k < count; ++k) {
    input.maxFraction = rq.inside != kNoIndex ? std::numeric_limits<float>::min() : rq.bestFraction;
    rq.tree = &w.layerTrees[layers[k]];
    rq.tree->RayCast(&rq, input);
  }
  if (rq.inside != kNoIndex) return hitOf(rq.inside, 0.0f, ToB2(-dir));
  if (rq.best == kNoIndex) return std::nullopt;
  return hitOf(rq.best, rq.bestFraction, rq.bestNormal);
}

void PhysicsWorld::OverlapCircle(Vec2 center, float radius, uint32_t layerMask, std::vector<OverlapHit>& out,
                                 bool hitTriggers) const {
  // Emptied before the checks, so bad input leaves an empty list and not the hits of an earlier
  // call.
  out.clear();
  if (layerMask == 0 || !Finite(center) || !Finite(radius) || !(radius > 0)) return;
  const Impl& w = *impl_;
  Impl::OverlapQuery q;
  q.impl = &w;
  q.hitTriggers = hitTriggers;
  q.circle.m_radius = radius;
  q.circle.m_p.SetZero();
  q.identity.Set(ToB2(center), 0.0f);
  q.out = &out;
  const b2AABB box{ToB2(center) - b2Vec2(radius, radius), ToB2(center) + b2Vec2(radius, radius)};
  for (uint32_t m = layerMask; m; m &= m - 1) {
    q.tree = &w.layerTrees[std::countr_zero(m)];
    q.tree->Query(&q, box);
  }
  // Gives an order that does not depend on the trees and puts repeats side by side, which
  // std::unique needs.
  std::sort(out.begin(), out.end(),
            [](const OverlapHit& a, const OverlapHit& b) { return a.collider.index < b.collider.index; });
  // A large static collider is found once per piece it has in the circle's box.
  out.erase(std::unique(out.begin(), out.end(),
                        [](const OverlapHit& a, const OverlapHit& b) { return a.collider.index == b.collider.index; }),
            out.end());
}

}  // namespace rf
