#pragma once
// The way home out of a level: an area near where the survivor arrived. While he stands in it, the
// level's "go home" button shows; the button calls the level's own return-home handler.
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"

namespace rf {

class ZonaVueltaCasa : public Behaviour {
 public:
  ObjectRef boton;  ///< scene-set: the control bound to the level's VueltaACasa* handler; hidden at start

  void OnStart() override;
  /// The survivor ("Player") walks in: show the button.
  void OnTriggerEnter(GameObject& other) override;
  /// The survivor walks out: hide it again.
  void OnTriggerLeave(GameObject& other) override;

  static void Describe(TypeBuilder<ZonaVueltaCasa>& t) { t.Field("boton", &ZonaVueltaCasa::boton); }
};

}  // namespace rf
