#pragma once
// The level camera's follow: each physics step the camera object closes a share of the gap to the
// followed object, at the camera depth -10, without turning. With a look-ahead it leads the followed
// object along the way it faces (the survivor faces his aim), so more of the view lies where he
// shoots; the lead turns smoothly, so a quick turn of the aim swings the view instead of jerking it.
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"

namespace rf {

class CameraFollow : public Behaviour {
 public:
  ObjectRef follow;        ///< the object followed (the survivor), scene-set
  float lerpFactor = 0.3f; ///< share of the remaining gap closed per physics step, clamped to 0..1
  float lookAhead = 0.0f;  ///< world units the target point leads the followed object along its facing
  float leadEase = 0.08f;  ///< share of the lead's remaining turn taken per physics step, clamped to 0..1
  Vec2 player;             ///< the last target point (x, y); its depth is always kCameraDepth
  Vec2 lead;               ///< the lead now: the target point minus the followed object's position
  static constexpr float kCameraDepth = -10.0f;

  /// Moves this object (the one with the ViewCamera) toward (follow.x, follow.y, -10) plus the lead.
  void OnFixedStep(float dt) override;

  static void Describe(TypeBuilder<CameraFollow>& t) {
    t.Field("follow", &CameraFollow::follow)
        .Field("lerpFactor", &CameraFollow::lerpFactor)
        .Field("lookAhead", &CameraFollow::lookAhead)
        .Field("leadEase", &CameraFollow::leadEase);
  }
};

}  // namespace rf
