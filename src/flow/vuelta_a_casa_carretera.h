#pragma once
// The return-home control of the road (see vuelta_a_casa.h).
#include "platform/scene/behaviour.h"
#include "platform/scene/registry.h"

namespace rf {

/// Scene 3, the road: "Fase3" := 1. (Its operation keeps the supermarket's name.)
class VueltaACasaCarretera : public Behaviour {
 public:
  /// Goes home, recording the level as done when its task is.
  void VolverACasaSuper1();
  static void Describe(TypeBuilder<VueltaACasaCarretera>& t) { t.Op("VolverACasaSuper1", &VueltaACasaCarretera::VolverACasaSuper1); }

 private:
  int variableFase = 0;
};

}  // namespace rf
