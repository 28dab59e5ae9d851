#pragma once
// The warehouse exit: the survivor (tag "Player") walking out closes the door behind. Other tags pass.
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"

namespace rf {

/// Warehouse exit: leaving shows the door again.
class CierraPuertaAlmacen : public Behaviour {
 public:
  ObjectRef puerta;
  void OnTriggerLeave(GameObject& other) override;
  static void Describe(TypeBuilder<CierraPuertaAlmacen>& t) { t.Field("puerta", &CierraPuertaAlmacen::puerta); }
};

}  // namespace rf
