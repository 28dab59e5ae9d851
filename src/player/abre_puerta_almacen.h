#pragma once
// The warehouse entrance: the survivor (tag "Player") walking in opens the way. Other tags pass.
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"

namespace rf {

/// Warehouse entrance: entering hides the door and two roof pieces.
class AbrePuertaAlmacen : public Behaviour {
 public:
  ObjectRef puerta, techo1, techo2;
  void OnTriggerEnter(GameObject& other) override;
  static void Describe(TypeBuilder<AbrePuertaAlmacen>& t) {
    t.Field("puerta", &AbrePuertaAlmacen::puerta)
        .Field("techo1", &AbrePuertaAlmacen::techo1)
        .Field("techo2", &AbrePuertaAlmacen::techo2);
  }
};

}  // namespace rf
