#pragma once
// Scene objects: name, tag, layer, active flag, transform, parent and children, behaviours.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/handle.h"
#include "platform/scene/vec2.h"

namespace rf {

/// Local transform relative to the parent. Depth: smaller draws on top; the camera sits at -10.
struct Transform {
  Vec2 position;
  float depth = 0.0f;
  float rotation = 0.0f;  ///< degrees about the screen axis, counter-clockwise
  Vec2 scale{1.0f, 1.0f};
};

class GameObject {
 public:
  GameObject(Engine& engine, Handle handle) : engine_(&engine), handle_(handle) {}
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Engine& engine() const { return *engine_; }
  Handle handle() const { return handle_; }

  /// The object's name and tag, read here and changed through SetName and SetTag only: the engine
  /// looks objects up by both (Engine::Find, Engine::FindAllWithTag) and keeps those look-ups as
  /// they change.
  const std::string& name = name_;
  const std::string& tag = tag_;
  void SetName(std::string n);
  void SetTag(std::string t);
  int layer = 0;

  /// The object's own active flag.
  bool activeSelf() const { return active_; }
  /// Active and every ancestor active.
  bool ActiveInHierarchy() const;
  /// Sets the own active flag; behaviours get OnCreate (first time), OnEnable / OnDisable.
  void SetActive(bool on);
  /// Marked for destruction at the end of the current step or frame.
  bool IsDestroyed() const { return destroyed_; }

  // ---- transform ----
  Transform local;
  /// World position (parents' transforms applied).
  Vec2 Position() const;
  /// Moves the object so its world position is `p`. Bodies are moved too (teleport).
  void SetPosition(Vec2 p);
  /// World rotation in degrees.
  float Rotation() const;
  void SetRotation(float deg);
  /// World scale (product of the ancestors' scales).
  Vec2 LossyScale() const;
  float Depth() const;
  /// Converts a point from this object's local space to world space.
  Vec2 LocalToWorld(Vec2 p) const;
  /// Counts transform changes; the engine uses it to move bodies that scripts moved.
  uint32_t transformVersion() const { return transformVersion_; }
  /// Records a transform change: bumps transformVersion() and tells the engine, which hands the
  /// object (and so its descendants) to the renderer's visibility grid this frame. SetPosition,
  /// SetRotation and SetParent call it; code that writes `local` directly should call it too
  /// (otherwise the renderer notices the move within a few frames only).
  void TouchTransform();

  // ---- hierarchy ----
  GameObject* Parent() const;
  /// Re-parents; with keepWorld the world position and rotation stay the same. New children go last.
  void SetParent(GameObject* parent, bool keepWorld = true);
  const std::vector<Handle>& children() const { return children_; }
  GameObject* Child(size_t i) const;
  /// First direct child with that name, or a '/'-separated path of names.
  GameObject* FindChild(std::string_view path) const;
  /// Index among the parent's children.
  size_t SiblingIndex() const;
  void SetAsLastSibling();

  // ---- behaviours ----
  template <class T>
  T* Get() const {
    for (auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }
  /// First behaviour of T on this object or any descendant (active or not).
  template <class T>
  T* GetInChildren() const {
    if (auto* t = Get<T>()) return t;
    for (size_t i = 0; i < children_.size(); ++i)
      if (auto* c = Child(i))
        if (auto* t = c->GetInChildren<T>()) return t;
    return nullptr;
  }
  /// Behaviour by registered type name (or one whose class extends it, see BehaviourType::bases), or null.
  Behaviour* GetByTypeName(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }
  /// Whether the type of behaviour `i` overrides one of `hooks` (StepHook bits). For the first few
  /// behaviours the object knows it itself, so a walk over hooks reads no behaviour that lacks them.
  bool BehaviourHas(size_t i, uint8_t hooks) const {
    return i < kHookSlots ? ((behaviourHooks_ >> (8 * i)) & hooks) != 0 : (behaviours_[i]->hooks_ & hooks) != 0;
  }
  /// Adds a behaviour of a registered type; OnCreate runs at once if the object is active.
  Behaviour* AddBehaviour(std::string_view typeName);
  template <class T>
  T* Add();

  /// Calls the message `name` with `value` on every behaviour of this object that declares it.
  void SendMessage(std::string_view name, float value);

  bool keepAcrossLoads() const { return keep_; }
  uint32_t sceneSerial() const { return sceneSerial_; }

 private:
  friend class Engine;
  friend class SceneLoader;
  void Attach(std::unique_ptr<Behaviour> b, const struct BehaviourType* type);
  void RemoveChild(Handle h);

  Engine* engine_;
  Handle handle_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool active_ = true;
  bool destroyed_ = false;
  bool keep_ = false;
  bool createPending_ = true;  // OnCreate not yet run (object inactive so far, or still loading)
  uint32_t sceneSerial_ = 0;
  uint32_t transformVersion_ = 0;
  uint32_t movedEpoch_ = 0;  // the engine's move epoch in which this object was last reported
  static constexpr size_t kHookSlots = 8;
  uint64_t behaviourHooks_ = 0;  // the hooks_ of behaviours 0 .. kHookSlots - 1, a byte each
  uint8_t stepHooks_ = 0;  // StepHook bits of the behaviours' types (kHookPress: something answers presses)
  uint64_t seq_ = 0;       // creation order within the engine
  Handle parent_;
  std::vector<Handle> children_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

}  // namespace rf

#include "platform/scene/registry.h"
#include "platform/scene/fwd.h"

namespace rf {
template <class T>
T* GameObject::Add() {
  return static_cast<T*>(AddBehaviour(TypeNameOf<T>()));
}
template <class T>
Ref<T>::Ref(T* p) {
  if (p) {
    handle_ = p->object().handle();
    ptr_ = p;
  }
}
}  // namespace rf
