#pragma once
// The trigger area of the bed; its use button opens the panel where an advert restores full health.
#include "ads/boton_por_proximidad.h"
#include "core/shared_instance.h"

namespace rf {

class CamaAnuncios : public BotonPorProximidad {
 public:
  static inline SharedInstance<CamaAnuncios> sharedInstanceInv;

  void OnStart() override { sharedInstanceInv.SetIfEmpty(this); }
  static void Describe(TypeBuilder<CamaAnuncios>& t) { DescribeBoton(t); }
};

}  // namespace rf
