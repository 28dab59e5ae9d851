#pragma once
// The scene's camera: an orthographic view centred on its object. `size` is half the view height.
#include "platform/scene/behaviour.h"
#include "platform/scene/registry.h"
#include "platform/scene/refs.h"

namespace rf {

class ViewCamera : public Behaviour {
 public:
  float size = 5.0f;                      ///< half the view's height in world units
  Color background{0.08f, 0.08f, 0.1f, 1};

  static void Describe(TypeBuilder<ViewCamera>& t) {
    t.Field("size", &ViewCamera::size).Field("background", &ViewCamera::background);
  }
};

}  // namespace rf
