/*
 * Keeps scene objects and the physics world in step. Rigidbodies get a world body as soon as they
 * are enabled, while new colliders wait in a queue until Flush attaches them to a Rigidbody's body
 * or to a static one of their own. A fixed step flushes that queue, pushes moved transforms into
 * the world, steps it, copies results back and passes contact events to behaviours. Trigger pairs
 * are also recorded, so destroying an object can still tell the other side. Queries flush first,
 * then map collider ids to objects as events do.
 */
#include "platform/physics/physics_system.h"

#include <algorithm>

#include "platform/scene/object.h"
#include "platform/physics/physics_components.h"

namespace rf {

namespace {
// Generation in the high half, index in the low half: index 5 of generation 2 gives
// 0x0000000200000005. The sync methods unpack body keys the same way, so the layouts must change
// together.
uint64_t Key(BodyId b) { return (uint64_t(b.generation) << 32) | b.index; }
uint64_t Key(ColliderId c) { return (uint64_t(c.generation) << 32) | c.index; }
uint64_t UserOf(Handle h) { return (uint64_t(h.generation) << 32) | h.index; }

// Any unrecognised string falls through to Dynamic; ConstraintsOf likewise falls back to Free.
BodyType TypeOf(const std::string& s) {
  return s == "static" ? BodyType::Static : s == "kinematic" ? BodyType::Kinematic : BodyType::Dynamic;
}
Constraints ConstraintsOf(const std::string& s) {
  return s == "frozen" ? Constraints::Frozen : s == "rotationLocked" ? Constraints::RotationLocked : Constraints::Free;
}
PhysicsSystem* SystemOf(Engine& e) { return e.physicsSystem(); }

// Rigidbody of the object or its nearest ancestor, live or not.
Rigidbody* OwnerBody(GameObject& o) {
  // Inactive or disabled Rigidbodies are passed over, and the search goes on to the next ancestor.
  for (GameObject* p = &o; p; p = p->Parent())
    if (auto* rb = p->Get<Rigidbody>(); rb && rb->IsActiveAndEnabled()) return rb;
  return nullptr;
}
}  // namespace

PhysicsSystem::PhysicsSystem() {}

// Creates the world body, then queues again the colliders that should belong to it. Some may
// already be attached elsewhere, for example to a static body made before this Rigidbody was live.
void PhysicsSystem::BodyEnabled(Rigidbody& rb) {
  GameObject& o = rb.object();
  if (!rb.bodyId.IsNull() && world_.IsValid(rb.bodyId)) return;
  BodyDef def;
  def.type = TypeOf(rb.bodyType);
  def.position = o.Position();
  def.angleDeg = o.Rotation();
  def.linearDamping = rb.linearDamping;
  def.constraints = ConstraintsOf(rb.constraints);
  def.user = UserOf(o.handle());
  rb.bodyId = world_.CreateBody(def);
  bodies_[Key(rb.bodyId)] = {o.handle(), o.transformVersion()};
  // Colliders already live on this object and its children attach to this body.
  std::vector<Collider*> found;
  // Stops at a child that has a Rigidbody of its own, since that subtree attaches there.
  std::function<void(GameObject&)> walk = [&](GameObject& g) {
    for (auto& b : g.behaviours())
      if (auto* c = dynamic_cast<Collider*>(b.get()); c && c->IsActiveAndEnabled()) found.push_back(c);
    for (size_t i = 0; i < g.children().size(); ++i)
      if (GameObject* ch = g.Child(i); ch && !ch->Get<Rigidbody>()) walk(*ch);
  };
  walk(o);
  for (Collider* c : found) {
    // A collider cannot change bodies, so the old one is dropped and its id cleared; with a valid
    // id left in place, Attach would return early.
    if (!c->colliderId.IsNull()) {
      if (c->ownBody) world_.DestroyBody(c->bodyId);
      else world_.SetColliderEnabled(c->colliderId, false);
      ForgetColliderObject(c->colliderId);
      c->colliderId = {};
      c->ownBody = false;
    }
    pendingColliders_.push_back(c->object().handle());
  }
}

void PhysicsSystem::BodyDisabled(Rigidbody& rb) {
  if (rb.bodyId.IsNull()) return;
  bodies_.erase(Key(rb.bodyId));
  world_.DestroyBody(rb.bodyId);
  rb.bodyId = {};
}

// An already attached collider is only switched back on, keeping the shape, offset and layer it
// had when attached. A new one waits for Flush, so fields set after enabling but before the flush
// still count.
void PhysicsSystem::ColliderEnabled(Collider& c) {
  if (!c.colliderId.IsNull() && world_.IsValid(c.colliderId)) {
    world_.SetColliderEnabled(c.colliderId, true);
    return;
  }
  pendingColliders_.push_back(c.object().handle());
}

// The id and its object mapping are kept, so the exits reported by the next step still find their
// object. A collider that is still queued needs nothing here, as Flush skips disabled ones.
void PhysicsSystem::ColliderDisabled(Collider& c) {
  if (!c.colliderId.IsNull()) world_.SetColliderEnabled(c.colliderId, false);
}

// Builds the world collider from the component's current fields. Does nothing while a valid one
// exists, which makes it harmless for an object to be queued twice.
void PhysicsSystem::Attach(Collider& c) {
  if (!c.colliderId.IsNull() && world_.IsValid(c.colliderId)) return;
  GameObject& o = c.object();
  Rigidbody* rb = OwnerBody(o);
  BodyId body;
  Vec2 offset = c.offset;
  float angle = 0;
  if (rb && !rb->bodyId.IsNull()) {
    body = rb->bodyId;
    if (&rb->object() != &o) {
      // A child collider: its place in the body's frame.
      GameObject& bo = rb->object();
      Vec2 world = o.LocalToWorld(c.offset);
      // Turns the world offset back by the body's rotation. With the body at (10, 0) turned 90
      // degrees and the collider centre at (10, 2), the difference (0, 2) becomes (2, 0) in body
      // space.
      offset = (world - bo.Position()).Rotated(-bo.Rotation());
      angle = o.Rotation() - bo.Rotation();
    }
    c.ownBody = false;
  } else {
    BodyDef def;
    def.type = BodyType::Static;
    def.position = o.Position();
    def.angleDeg = o.Rotation();
    def.user = UserOf(o.handle());
    body = world_.CreateBody(def);
    bodies_[Key(body)] = {o.handle(), o.transformVersion()};
    c.ownBody = true;
  }
  Vec2 s = o.LossyScale();
  // Mirrored objects have negative scale, but the world refuses sizes of zero or less, so only the
  // magnitude is used.
  float sx = std::fabs(s.x), sy = std::fabs(s.y);
  if (auto* circle = dynamic_cast<CircleCollider*>(&c)) {
    CircleDef d;
    d.offset = c.ownBody ? Vec2{c.offset.x * sx, c.offset.y * sy} : offset;
    d.isTrigger = c.isTrigger;
    d.layer = o.layer;
    d.friction = c.friction;
    // A circle cannot be stretched, so the larger axis wins: radius 0.5 at scale (2, 3) becomes
    // 1.5.
    d.radius = circle->radius * std::max(sx, sy);
    if (rb) d.density = rb->density;
    c.colliderId = world_.AddCircle(body, d);
  } else if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
    BoxDef d;
    d.offset = c.ownBody ? Vec2{c.offset.x * sx, c.offset.y * sy} : offset;
    d.isTrigger = c.isTrigger;
    d.layer = o.layer;
    d.friction = c.friction;
    d.size = {box->size.x * sx, box->size.y * sy};
    d.angleDeg = angle;
    if (rb) d.density = rb->density;
    c.colliderId = world_.AddBox(body, d);
  }
  c.bodyId = body;
  if (!c.colliderId.IsNull()) SetColliderObject(c.colliderId, o.handle());
  // Room for the pairs the scene's triggers may have at once (two records a pair), made now rather
  // than in the step where a crowd first packs that tight.
  if (c.isTrigger) MakeTouchRoom(kTouchRecordsPerTrigger * size_t(world_.TriggerCount()));
}

void PhysicsSystem::Flush() {
  if (pendingColliders_.empty()) return;
  std::vector<Handle> batch;
  // The queue is emptied before attaching, so anything queued meanwhile waits for the next flush.
  // Each handle stands for its whole object: all its active colliders are attached.
  batch.swap(pendingColliders_);
  Engine* e = Engine::Current();
  for (Handle h : batch) {
    GameObject* o = e ? e->Get(h) : nullptr;
    if (!o) continue;
    for (auto& b : o->behaviours())
      if (auto* c = dynamic_cast<Collider*>(b.get()); c && c->IsActiveAndEnabled()) Attach(*c);
  }
}

// Looks in the slot for the collider's index first, then among older generations of that index.
// The generation check keeps a late event for a destroyed collider from reaching the object that
// now uses its slot.
GameObject* PhysicsSystem::ObjectOf(ColliderId c) const {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  if (c.index < colliderObjects_.size() && colliderObjects_[c.index].generation == c.generation)
    return e->Get(colliderObjects_[c.index].object);
  if (staleColliderObjects_.empty()) return nullptr;
  auto it = staleColliderObjects_.find(Key(c));
  return it == staleColliderObjects_.end() ? nullptr : e->Get(it->second);
}

void PhysicsSystem::SetColliderObject(ColliderId c, Handle object) {
  if (c.index >= colliderObjects_.size()) colliderObjects_.resize(c.index + 1);
  ColliderObject& slot = colliderObjects_[c.index];
  // The index was reused. The previous owner moves to the stale map, because exits for its id may
  // still arrive. Generation 0 marks an empty slot.
  if (slot.generation != 0 && slot.generation != c.generation)
    staleColliderObjects_[Key(ColliderId{c.index, slot.generation})] = slot.object;
  slot = {c.generation, object};
}

void PhysicsSystem::ForgetColliderObject(ColliderId c) {
  if (c.index < colliderObjects_.size() && colliderObjects_[c.index].generation == c.generation) {
    colliderObjects_[c.index] = {};
    return;
  }
  staleColliderObjects_.erase(Key(c));
}

void PhysicsSystem::SyncToWorld() {
  Engine* e = Engine::Current();
  for (auto& [key, entry] : bodies_) {
    GameObject* o = e->Get(entry.object);
    // Only objects whose transform changed since the last sync are teleported. SetTransform
    // cancels pending moves, so touching every body here would undo MovePosition commands.
    if (!o || o->transformVersion() == entry.syncedVersion) continue;
    BodyId id{uint32_t(key & 0xFFFFFFFFu), uint32_t(key >> 32)};
    world_.SetTransform(id, o->Position(), o->Rotation());
    entry.syncedVersion = o->transformVersion();
  }
}

void PhysicsSystem::SyncFromWorld() {
  Engine* e = Engine::Current();
  for (auto& [key, entry] : bodies_) {
    BodyId id{uint32_t(key & 0xFFFFFFFFu), uint32_t(key >> 32)};
    // Static bodies are not written back. An entry whose body is gone also reads as Static, the
    // zero value, and is skipped.
    if (world_.Type(id) == BodyType::Static) continue;
    GameObject* o = e->Get(entry.object);
    if (!o) continue;
    Vec2 p = world_.Position(id);
    float r = world_.RotationDeg(id);
    if (p != o->Position() || r != o->Rotation()) {
      o->SetPosition(p);
      o->SetRotation(r);
    }
    // Records the version after the write above, otherwise the next SyncToWorld would take the
    // simulation's own movement for a script's and teleport the body.
    entry.syncedVersion = o->transformVersion();
  }
}

void PhysicsSystem::Dispatch() {
  const auto& events = world_.Events();
  if (events.empty()) return;
  // Copy: hooks may create or switch off colliders, which changes the world's list.
  thread_local std::vector<ContactEvent> batch;
  // Grown geometrically (assign alone reallocates to the exact size each time the count rises).
  if (batch.capacity() < events.size()) batch.reserve(std::max(events.size(), 2 * batch.capacity()));
  batch.assign(events.begin(), events.end());
  auto deliver = [this](ContactKind kind, ColliderId self, ColliderId otherId) {
    GameObject* me = ObjectOf(self);
    GameObject* other = ObjectOf(otherId);
    // An inactive object hears nothing itself, but the other side is still told in its own deliver
    // call.
    if (!me || !other || !me->ActiveInHierarchy()) return;
    auto call = [&](GameObject& target) {
      auto& list = target.behaviours();
      for (size_t i = 0; i < list.size(); ++i) {
        if (!target.BehaviourHas(i, kHookContact)) continue;  // a crowd's contacts reach few behaviours
        Behaviour* b = list[i].get();
        switch (kind) {
          case ContactKind::TriggerEnter: b->OnTriggerEnter(*other); break;
          case ContactKind::TriggerStay: b->OnTriggerStay(*other); break;
          case ContactKind::TriggerExit: b->OnTriggerLeave(*other); break;
          case ContactKind::CollisionEnter: b->OnCollisionEnter(*other); break;
          case ContactKind::CollisionStay: b->OnCollisionStay(*other); break;
          case ContactKind::CollisionExit: break;
        }
      }
    };
    call(*me);
    // The body's object hears about its child colliders' contacts too.
    if (Rigidbody* rb = OwnerBody(*me); rb && &rb->object() != me) call(rb->object());
  };
  for (const ContactEvent& ev : batch) {
    // The pair table is updated before the hooks run, so a hook that destroys an object finds it
    // current, and an ended pair is not reported a second time by ObjectDestroyed.
    if (ev.kind == ContactKind::TriggerEnter) {
      Touch(Key(ev.colliderA), ev.colliderB);
      Touch(Key(ev.colliderB), ev.colliderA);
    } else if (ev.kind == ContactKind::TriggerExit) {
      Forget(ev.colliderA, ev.colliderB);
    }
    deliver(ev.kind, ev.colliderA, ev.colliderB);
    deliver(ev.kind, ev.colliderB, ev.colliderA);
  }
}

// Stores one direction of a pair; Dispatch calls it twice so that either collider can look up its
// partner.
void PhysicsSystem::Touch(uint64_t key, ColliderId other) {
  // Nodes of ended pairs are reused, so pairs starting and ending every step take no heap memory.
  // Room is made as triggers come (see Attach); should more pairs touch at once than that, as many
  // again are made.
  if (spareNodes_.empty()) MakeTouchRoom(std::max<size_t>(16, 2 * touching_.size()));
  auto node = std::move(spareNodes_.back());
  spareNodes_.pop_back();
  node.key() = key;
  node.mapped() = other;
  touching_.insert(std::move(node));
}

// Raises the total of live and spare nodes to at least the given number. With 40 live, no spares
// and 80 asked for, 40 nodes are made.
void PhysicsSystem::MakeTouchRoom(size_t nodes) {
  const size_t have = touching_.size() + spareNodes_.size();
  if (have >= nodes) return;
  // Buckets are reserved for all nodes up front, so inserting a spare during a step causes no
  // rehash.
  touching_.reserve(nodes + 1);
  spareNodes_.reserve(nodes);  // room for every node, should all pairs end
  for (size_t i = have; i < nodes; ++i)  // key 0 is no collider's (generations start at 1)
    spareNodes_.push_back(touching_.extract(touching_.emplace(0, ColliderId{})));
}

void PhysicsSystem::Forget(ColliderId a, ColliderId b) {
  auto drop = [this](ColliderId x, ColliderId y) {
    auto [lo, hi] = touching_.equal_range(Key(x));
    for (auto it = lo; it != hi; ++it)
      if (it->second == y) {
        // Extracting keeps the node's memory for Touch; past 4096 spares it is freed instead. The
        // iterator is dead either way, hence the immediate return.
        if (spareNodes_.size() < 4096) spareNodes_.push_back(touching_.extract(it));
        else touching_.erase(it);
        return;
      }
  };
  drop(a, b);
  drop(b, a);
}

// The order matters: new colliders must exist before the step, script movement must go in before
// results come out, and hooks must see positions from after the step.
void PhysicsSystem::FixedStep(float dt) {
  Flush();
  SyncToWorld();
  world_.Step(dt);
  SyncFromWorld();
  Dispatch();
}

void PhysicsSystem::ObjectDestroyed(GameObject& o) {
  // The other side of every trigger pair hears the leave while this object still exists.
  for (auto& b : o.behaviours()) {
    auto* c = dynamic_cast<Collider*>(b.get());
    if (!c || c->colliderId.IsNull()) continue;
    // Copied first, because Forget and the hooks change the table being walked.
    std::vector<ColliderId> others;
    auto [lo, hi] = touching_.equal_range(Key(c->colliderId));
    for (auto it = lo; it != hi; ++it) others.push_back(it->second);
    for (ColliderId other : others) {
      Forget(c->colliderId, other);
      GameObject* them = ObjectOf(other);
      if (!them || them == &o || them->IsDestroyed() || !them->ActiveInHierarchy()) continue;
      for (size_t i = 0; i < them->behaviours().size(); ++i) them->behaviours()[i]->OnTriggerLeave(o);
      if (Rigidbody* rb = OwnerBody(*them); rb && &rb->object() != them)
        for (size_t i = 0; i < rb->object().behaviours().size(); ++i) rb->object().behaviours()[i]->OnTriggerLeave(o);
    }
  }
  // Teardown waits until every leave is delivered, since the loop above needs the collider ids.
  for (auto& b : o.behaviours()) {
    if (auto* rb = dynamic_cast<Rigidbody*>(b.get())) {
      BodyDisabled(*rb);
    } else if (auto* c = dynamic_cast<Collider*>(b.get())) {
      if (c->colliderId.IsNull()) continue;
      // With the mapping gone, the exits the world reports next step resolve to no object, so the
      // other side does not hear the leave twice.
      ForgetColliderObject(c->colliderId);
      if (c->ownBody) {
        bodies_.erase(Key(c->bodyId));
        world_.DestroyBody(c->bodyId);
      } else {
        // The shared body may already have been destroyed by the Rigidbody branch; the world
        // ignores the stale id then.
        world_.SetColliderEnabled(c->colliderId, false);
      }
      c->colliderId = {};
    }
  }
}

// ------------------------------------------------------------------ queries

std::optional<RaycastHit> Raycast(Engine& engine, Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  auto* s = SystemOf(engine);
  if (!s) return std::nullopt;
  // Makes colliders enabled since the last step visible to the ray. Transforms are not pushed, so
  // a moved object is still hit where its body was last synced.
  s->Flush();
  auto hit = s->world().RayCast(origin, direction, distance, layerMask);
  if (!hit) return std::nullopt;
  GameObject* o = s->ObjectOf(hit->collider);
  if (!o) return std::nullopt;
  return RaycastHit{o, hit->point, hit->distance};
}

std::vector<GameObject*> OverlapCircle(Engine& engine, Vec2 center, float radius, uint32_t layerMask, bool hitTriggers) {
  std::vector<GameObject*> out;
  auto* s = SystemOf(engine);
  if (!s) return out;
  s->Flush();
  thread_local std::vector<OverlapHit> hits;
  s->world().OverlapCircle(center, radius, layerMask, hits, hitTriggers);
  // An object appears once per overlapping collider, so one with two colliders in the circle is
  // listed twice.
  for (const OverlapHit& h : hits)
    if (GameObject* o = s->ObjectOf(h.collider)) out.push_back(o);
  return out;
}

void SetLayersCollide(Engine& engine, int a, int b, bool collide) {
  if (auto* s = SystemOf(engine)) s->world().SetLayersCollide(a, b, collide);
}

}  // namespace rf
