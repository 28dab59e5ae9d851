#pragma once
// A scene utility that destroys objects on request (animation events, controls).
#include "core/shared_instance.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"

namespace rf {

/// Scene utility: destroys objects on request (animation events, controls).
class GameController : public Behaviour {
 public:
  /// The object the no-argument control form "RpgDestroy" destroys, scene-set (controls pass no object).
  ObjectRef objetivo;
  static inline SharedInstance<GameController> sharedInstance;
  /// Destroys `obj` (and its children) at the end of the current step or frame; null does nothing.
  void RpgDestroy(GameObject* obj);
  /// The control form: destroys `objetivo`.
  void RpgDestroyObjetivo() { RpgDestroy(objetivo.get()); }
  void OnCreate() override { sharedInstance.SetIfEmpty(this); }
  static void Describe(TypeBuilder<GameController>& t) {
    t.Field("objetivo", &GameController::objetivo).Op("RpgDestroy", &GameController::RpgDestroyObjetivo);
  }
};

}  // namespace rf
