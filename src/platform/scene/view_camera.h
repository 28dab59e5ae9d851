#pragma once
// The scene's camera: an orthographic view centred on its object, kept inside the level's bounds.
#include "platform/scene/behaviour.h"
#include "platform/scene/registry.h"
#include "platform/scene/refs.h"

namespace rf {

class ViewCamera : public Behaviour {
 public:
  float size = 5.0f;                      ///< half the view's shorter side (its height when wide) in world units
  Color background{0.08f, 0.08f, 0.1f, 1};
  /// The world area the view keeps inside. Unset (max not beyond min): the scene's map, if it has one.
  Vec2 boundsMin, boundsMax;

  static void Describe(TypeBuilder<ViewCamera>& t) {
    t.Field("size", &ViewCamera::size)
        .Field("background", &ViewCamera::background)
        .Field("boundsMin", &ViewCamera::boundsMin)
        .Field("boundsMax", &ViewCamera::boundsMax);
  }
};

}  // namespace rf
