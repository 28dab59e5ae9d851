#pragma once
// Behaviours: the classes attached to scene objects. The engine calls their hooks; scene files set their
// fields by name and controls call their operations by name (see registry.h).
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/scene/fwd.h"

namespace rf {

/// A pointer event of the UI layer. Positions are in the canvas's reference pixels (1920x1080, y down).
struct PointerEvent {
  float x = 0, y = 0;
  GameObject* dragged = nullptr;  ///< the object being dragged (for drops)
};

class Behaviour {
 public:
  virtual ~Behaviour() = default;

  /// The object this behaviour is attached to. Valid for the behaviour's whole life.
  GameObject& object() const { return *owner_; }
  /// The engine that owns the object.
  Engine& engine() const;
  /// The registered type (name, fields, operations).
  const BehaviourType& type() const { return *type_; }

  /// Disabled behaviours get no hooks except OnCreate/OnDestroy.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  /// True when enabled and the object is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // Hooks. All are optional.
  virtual void OnCreate() {}                   ///< Once, when the object is created (or first activated).
  virtual void OnEnable() {}                   ///< Each time the behaviour becomes active and enabled.
  virtual void OnDisable() {}                  ///< Each time it stops being active and enabled.
  virtual void OnStart() {}                    ///< Once, before its first fixed step or frame.
  virtual void OnFixedStep(float dt) {}        ///< Every physics step; dt is the step's duration in seconds.
  virtual void OnFrame(float dt) {}            ///< Every frame; dt is scaled frame time in seconds.
  virtual void OnAfterFrame() {}               ///< Every frame after routines.
  virtual void OnTriggerEnter(GameObject& other) {}
  virtual void OnTriggerStay(GameObject& other) {}
  virtual void OnTriggerLeave(GameObject& other) {}
  virtual void OnCollisionEnter(GameObject& other) {}
  virtual void OnCollisionStay(GameObject& other) {}
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
  virtual void OnDestroy() {}                  ///< When the object is really destroyed.
  // UI pointer hooks, delivered on the main thread; a drop comes before the dragged object's end-drag.
  virtual void OnBeginDrag(const PointerEvent& e) {}
  virtual void OnDrag(const PointerEvent& e) {}
  virtual void OnEndDrag(const PointerEvent& e) {}
  virtual void OnDrop(const PointerEvent& e) {}
  /// A press of this object as a control (a click, or a scripted press). Returns true if handled.
  virtual bool OnPress() { return false; }
  /// For a control that calls operations when pressed (a button): true, with the operations' names
  /// in `out`, in order. The engine finds controls by them (Engine::ButtonsCalling).
  virtual bool PressOperations(std::vector<std::string_view>& out) const { return false; }

 private:
  friend class Engine;
  friend class GameObject;
  friend class SceneLoader;
  GameObject* owner_ = nullptr;
  const BehaviourType* type_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;  // currently active-and-enabled as far as OnEnable/OnDisable are concerned
  uint8_t hooks_ = 0xFF;  // StepHook bits of its type: the step walks call only the hooks it has
};

}  // namespace rf
