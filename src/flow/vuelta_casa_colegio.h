#pragma once
// The return-home control of the school (see vuelta_a_casa.h).
#include "platform/scene/behaviour.h"
#include "platform/scene/registry.h"

namespace rf {

/// Scene 5, the school: "Fase5" := 1, then "Fase2" := 2 (which opens the second supermarket visit).
class VueltaCasaColegio : public Behaviour {
 public:
  /// Goes home, recording the level as done when its task is.
  void VolverACasaColegio();
  static void Describe(TypeBuilder<VueltaCasaColegio>& t) { t.Op("VolverACasaColegio", &VueltaCasaColegio::VolverACasaColegio); }

 private:
  int variableFase = 0;
};

}  // namespace rf
