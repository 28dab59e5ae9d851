#pragma once
// The trigger area of a further table station; it only shows its use button.
#include "ads/boton_por_proximidad.h"
#include "core/shared_instance.h"

namespace rf {

class SubirLevelMesa : public BotonPorProximidad {
 public:
  static inline SharedInstance<SubirLevelMesa> sharedInstance;

  void OnCreate() override { sharedInstance.SetIfEmpty(this); }
  static void Describe(TypeBuilder<SubirLevelMesa>& t) { DescribeBoton(t); }
};

}  // namespace rf
