#pragma once
// The level camera's follow: each physics step the camera object closes a share of the gap to the
// followed object, at the camera depth -10, without turning.
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"

namespace rf {

class CameraFollow : public Behaviour {
 public:
  ObjectRef follow;        ///< the object followed (the survivor), scene-set
  float lerpFactor = 0.3f; ///< share of the remaining gap closed per physics step, clamped to 0..1
  Vec2 player;             ///< the last target point (x, y); its depth is always kCameraDepth
  static constexpr float kCameraDepth = -10.0f;

  /// Moves this object (the one with the ViewCamera) toward (follow.x, follow.y, -10).
  void OnFixedStep(float dt) override;

  static void Describe(TypeBuilder<CameraFollow>& t) {
    t.Field("follow", &CameraFollow::follow).Field("lerpFactor", &CameraFollow::lerpFactor);
  }
};

}  // namespace rf
