/*
 * Implements a tree of scene objects linked by handles, which the engine resolves at each step up
 * or down. World position, rotation, scale and depth are not stored but worked out on each call by
 * walking the parents, so a change to an ancestor shows at once. Changes of name, activity,
 * transform and behaviours are passed on to the engine.
 */
#include "platform/scene/object.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/engine.h"
#include "platform/scene/registry.h"

namespace rf {

Engine& Behaviour::engine() const { return owner_->engine(); }

void Behaviour::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  owner_->engine().BehaviourEnabledChanged(*this);
}

bool Behaviour::IsActiveAndEnabled() const { return enabled_ && owner_->ActiveInHierarchy(); }

namespace detail {
GameObject* ResolveHandle(Handle h) {
  Engine* e = Engine::Current();
  return e ? e->Get(h) : nullptr;
}
}  // namespace detail

ObjectRef::ObjectRef(const GameObject* o) : handle(o ? o->handle() : Handle{}) {}

void ObjectRef::SetActive(bool on) const {
  if (GameObject* g = get()) g->SetActive(on);
}

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* o = this; o; o = o->Parent())
    if (!o->active_) return false;
  return true;
}

void GameObject::SetName(std::string n) { engine_->Rename(*this, std::move(n)); }

void GameObject::SetTag(std::string t) { engine_->Retag(*this, std::move(t)); }

void GameObject::SetActive(bool on) {
  if (active_ == on) return;
  active_ = on;
  engine_->ObjectActivityChanged(*this);
}

GameObject* GameObject::Parent() const { return parent_.IsNull() ? nullptr : engine_->Get(parent_); }

Vec2 GameObject::LocalToWorld(Vec2 p) const {
  const GameObject* o = this;
  while (o) {
    // Scale, then rotation, then position, one level at a time. Without rotation, point (1, 0)
    // under scale 2 and position (5, 0) becomes (7, 0).
    p = Vec2{p.x * o->local.scale.x, p.y * o->local.scale.y}.Rotated(o->local.rotation) + o->local.position;
    o = o->Parent();
  }
  return p;
}

void GameObject::TouchTransform() {
  ++transformVersion_;
  // The version counts every change, but the engine is told only once per move epoch however often
  // the object moves.
  if (movedEpoch_ != engine_->moveEpoch()) {
    movedEpoch_ = engine_->moveEpoch();
    engine_->NoteMoved(handle_);
  }
}

Vec2 GameObject::Position() const {
  GameObject* p = Parent();
  return p ? p->LocalToWorld(local.position) : local.position;
}

void GameObject::SetPosition(Vec2 world) {
  GameObject* p = Parent();
  if (!p) {
    local.position = world;
  } else {
    // Undoes the parent's position, rotation and scale in that order. For an unrotated parent at
    // (10, 0) with scale 2, world (14, 0) gives local (2, 0). An axis with zero scale gets 0
    // instead of a division by zero.
    Vec2 d = (world - p->Position()).Rotated(-p->Rotation());
    Vec2 s = p->LossyScale();
    local.position = {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0};
  }
  TouchTransform();
}

float GameObject::Rotation() const {
  float r = 0;
  for (const GameObject* o = this; o; o = o->Parent()) r += o->local.rotation;
  return r;
}

void GameObject::SetRotation(float deg) {
  GameObject* p = Parent();
  local.rotation = p ? deg - p->Rotation() : deg;
  TouchTransform();
}

Vec2 GameObject::LossyScale() const {
  Vec2 s{1, 1};
  for (const GameObject* o = this; o; o = o->Parent()) s = {s.x * o->local.scale.x, s.y * o->local.scale.y};
  return s;
}

float GameObject::Depth() const {
  float d = 0;
  for (const GameObject* o = this; o; o = o->Parent()) d += o->local.depth;
  return d;
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
  // World values and activity are read first because they depend on the old parent link. The new
  // parent must not be this object or one of its descendants, or the walks up the tree would never
  // end.
  Vec2 wp = Position();
  float wr = Rotation();
  float wd = Depth();
  bool wasActive = ActiveInHierarchy();
  if (GameObject* old = Parent()) old->RemoveChild(handle_);
  parent_ = parent ? parent->handle() : Handle{};
  if (parent) parent->children_.push_back(handle_);
  // The local scale stays as it is, so the world scale can change with the new parent.
  if (keepWorld) {
    SetPosition(wp);
    SetRotation(wr);
    local.depth = wd - (parent ? parent->Depth() : 0.0f);
  }
  TouchTransform();
  if (wasActive != ActiveInHierarchy()) engine_->ObjectActivityChanged(*this);
}

void GameObject::RemoveChild(Handle h) {
  children_.erase(std::remove(children_.begin(), children_.end(), h), children_.end());
}

GameObject* GameObject::Child(size_t i) const { return i < children_.size() ? engine_->Get(children_[i]) : nullptr; }

// Each part of the path follows the first child of that name and never goes back to try a later
// namesake. An empty path gives the object itself.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (Handle h : cur->children_)
      if (GameObject* c = engine_->Get(h); c && c->name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(cur);
}

size_t GameObject::SiblingIndex() const {
  GameObject* p = Parent();
  if (!p) return 0;
  auto it = std::find(p->children_.begin(), p->children_.end(), handle_);
  return size_t(it - p->children_.begin());
}

void GameObject::SetAsLastSibling() {
  if (GameObject* p = Parent()) {
    p->RemoveChild(handle_);
    p->children_.push_back(handle_);
  }
}

Behaviour* GameObject::GetByTypeName(std::string_view typeName) const {
  // An exact type match wins over a derived type, even one attached earlier, hence two passes.
  for (auto& b : behaviours_)
    if (b->type_ && b->type_->name == typeName) return b.get();
  for (auto& b : behaviours_)
    if (b->type_ && b->type_->IsA(typeName)) return b.get();
  return nullptr;
}

void GameObject::Attach(std::unique_ptr<Behaviour> b, const BehaviourType* type) {
  b->owner_ = this;
  b->type_ = type;
  // Without a type the overridden hooks are unknown, so all are assumed.
  b->hooks_ = type ? type->stepHooks : uint8_t(kAllStepHooks | kHookPress | kHookContact);
  // Must run before push_back, while size() is still the new behaviour's index: index 2 fills bits
  // 16 to 23.
  if (behaviours_.size() < kHookSlots) behaviourHooks_ |= uint64_t(b->hooks_) << (8 * behaviours_.size());
  // The hooks from before this behaviour go to the engine along with it, as stepHooks_ already
  // includes the new ones by then.
  const uint8_t hooks = stepHooks_;
  stepHooks_ |= b->hooks_;
  behaviours_.push_back(std::move(b));
  engine_->BehaviourAttached(*this, *behaviours_.back(), hooks);
}

Behaviour* GameObject::AddBehaviour(std::string_view typeName) {
  const BehaviourType* t = Registry::Instance().Find(typeName);
  if (!t) return nullptr;
  Attach(t->make(), t);
  Behaviour* b = behaviours_.back().get();
  // While creation is pending, the enabled change is not announced from here.
  if (!createPending_) engine_->BehaviourEnabledChanged(*b);
  return b;
}

void GameObject::SendMessage(std::string_view name, float value) {
  // Indexing with a fresh size() each turn holds up if a message attaches a behaviour and the
  // vector reallocates; the newcomer then gets the message too.
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i].get();
    if (const OpDesc* op = b->type_ ? b->type_->FindOp(name) : nullptr; op && op->message) op->message(*b, value);
  }
}

}  // namespace rf
