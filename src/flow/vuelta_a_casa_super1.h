#pragma once
// The return-home control of the supermarket (see vuelta_a_casa.h).
#include "platform/scene/behaviour.h"
#include "platform/scene/registry.h"

namespace rf {

/// Scene 2, the supermarket: "Fase2" := 1.
class VueltaACasaSuper1 : public Behaviour {
 public:
  /// Goes home, recording the level as done when its task is.
  void VolverACasaSuper1();
  /// "VariableFase" as the last press read it.
  int variableFaseLeida() const { return variableFase; }
  static void Describe(TypeBuilder<VueltaACasaSuper1>& t) { t.Op("VolverACasaSuper1", &VueltaACasaSuper1::VolverACasaSuper1); }

 private:
  int variableFase = 0;
};

}  // namespace rf
