#pragma once
// A building's door and roof: when the survivor (tag "Player") walks in, the door shows open and the
// roof pieces over the inside vanish. Other tags pass through.
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"

namespace rf {

/// A door with up to four roof pieces: the first entry opens the door and hides `numeroTechos`
/// pieces (0..4; any other count opens nothing); every entry hides the arrow when `numFlecha` is 1.
class DestructorTecho : public Behaviour {
 public:
  ObjectRef techo, techo2, techo3, techo4;
  ObjectRef puertaAbierta, puertaCerrada;
  ObjectRef flecha;
  int numeroTechos = 0;
  int numFlecha = 0;
  bool abierta = false;
  void OnTriggerEnter(GameObject& other) override;
  static void Describe(TypeBuilder<DestructorTecho>& t) {
    t.Field("techo", &DestructorTecho::techo)
        .Field("techo2", &DestructorTecho::techo2)
        .Field("techo3", &DestructorTecho::techo3)
        .Field("techo4", &DestructorTecho::techo4)
        .Field("puertaAbierta", &DestructorTecho::puertaAbierta)
        .Field("puertaCerrada", &DestructorTecho::puertaCerrada)
        .Field("flecha", &DestructorTecho::flecha)
        .Field("numeroTechos", &DestructorTecho::numeroTechos)
        .Field("numFlecha", &DestructorTecho::numFlecha);
  }
};

}  // namespace rf
