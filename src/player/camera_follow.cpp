#include "player/camera_follow.h"

#include <algorithm>

#include "platform/scene/object.h"

namespace rf {

void CameraFollow::OnFixedStep(float) {
  GameObject* f = follow.get();
  if (!f) return;
  player = f->Position();
  float t = std::clamp(lerpFactor, 0.0f, 1.0f);
  GameObject& cam = object();
  Vec2 pos = cam.Position();
  cam.SetPosition(pos + (player - pos) * t);
  // Depth lives on the local transform; the camera is a root object.
  float depth = cam.Depth();
  cam.local.depth += (kCameraDepth - depth) * t;
  cam.TouchTransform();
}

RF_REGISTER_BEHAVIOUR(CameraFollow)

}  // namespace rf
