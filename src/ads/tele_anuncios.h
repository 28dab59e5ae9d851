#pragma once
// The trigger area of the television; its use button opens the panel where an advert earns money.
#include "ads/boton_por_proximidad.h"
#include "core/shared_instance.h"

namespace rf {

class TeleAnuncios : public BotonPorProximidad {
 public:
  static inline SharedInstance<TeleAnuncios> sharedInstanceInv;

  void OnStart() override { sharedInstanceInv.SetIfEmpty(this); }
  static void Describe(TypeBuilder<TeleAnuncios>& t) { DescribeBoton(t); }
};

}  // namespace rf
