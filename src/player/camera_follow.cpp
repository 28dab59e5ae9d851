#include "player/camera_follow.h"

#include <algorithm>

#include "platform/scene/object.h"

namespace rf {

void CameraFollow::OnFixedStep(float) {
  GameObject* f = follow.get();
  if (!f) return;
  // The way it faces: the survivor's rotation is the angle of his aim from +x (his picture faces +x).
  const Vec2 wanted = Vec2{1.0f, 0.0f}.Rotated(f->Rotation()) * lookAhead;
  lead += (wanted - lead) * std::clamp(leadEase, 0.0f, 1.0f);
  player = f->Position() + lead;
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
