#pragma once
// The table's trigger area: while the survivor stays in it, the table's use button shows, unless
// `abierto` holds it hidden; leaving the area hides it.
#include "core/shared_instance.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"

namespace rf {

class SacarBotonMesaObjetoAnuncio : public Behaviour {
 public:
  static inline SharedInstance<SacarBotonMesaObjetoAnuncio> sharedInstance;

  ObjectRef botonUsar;  ///< scene-set: the table's use button
  bool abierto = false;  ///< while true the use button stays hidden

  void OnCreate() override { sharedInstance.SetIfEmpty(this); }
  void OnStart() override { abierto = false; }
  void OnTriggerStay(GameObject& other) override;
  void OnTriggerLeave(GameObject& other) override;
  static void Describe(TypeBuilder<SacarBotonMesaObjetoAnuncio>& t) {
    t.Field("botonUsar", &SacarBotonMesaObjetoAnuncio::botonUsar);
  }
};

}  // namespace rf
