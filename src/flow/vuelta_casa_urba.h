#pragma once
// The return-home control of the housing estate (see vuelta_a_casa.h).
#include "platform/scene/behaviour.h"
#include "platform/scene/registry.h"

namespace rf {

/// Scene 4, the housing estate: "Fase4" := 1. (Its operation keeps the supermarket's name.)
class VueltaCasaUrba : public Behaviour {
 public:
  /// Goes home, recording the level as done when its task is.
  void VolverACasaSuper1();
  static void Describe(TypeBuilder<VueltaCasaUrba>& t) { t.Op("VolverACasaSuper1", &VueltaCasaUrba::VolverACasaSuper1); }

 private:
  int variableFase = 0;
};

}  // namespace rf
