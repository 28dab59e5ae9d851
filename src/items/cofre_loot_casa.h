#pragma once
// The house chest. Standing at it shows the use button (which opens the chest view: two pages of
// twenty places, saved with the inventory) when it is unlocked, or its purchase panel when not.
#include "core/shared_instance.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"

namespace rf {

class CofreLootCasa : public Behaviour {
 public:
  int idCofreCasa = 0;         ///< scene-set; not read
  bool desbloqueado = false;   ///< scene-set; also true once the chest has been bought
  ObjectRef botonUsar;         ///< scene-set: the use button (opens the chest view)
  ObjectRef panelComprarCofre; ///< scene-set: the purchase panel of a locked chest
  ObjectRef dineroInsuficiente;  ///< scene-set, optional: shown when the money does not reach the price
  int precioDesbloqueo = 0;    ///< scene-set: what unlocking the chest costs

  static inline SharedInstance<CofreLootCasa> sharedInstance;

  /// The chest stays unlocked for good once bought: this settings key is 1 from then on.
  static constexpr const char* kClaveDesbloqueado = "CofreCasaDesbloqueado";

  /// The purchase panel's buy control: with at least `precioDesbloqueo` stored money the chest is
  /// unlocked (money taken from the store and the inventory's in-memory copy, the key written), the
  /// panel gives way to the use button. With less, `dineroInsuficiente` shows and nothing changes.
  void ComprarCofre();
  /// Close control of the not-enough-money panel.
  void CerrarDineroInsuficiente();

  void OnCreate() override;
  /// The survivor walks up (first of his colliders) or away (last of them).
  void OnTriggerEnter(GameObject& other) override;
  void OnTriggerLeave(GameObject& other) override;

  static void Describe(TypeBuilder<CofreLootCasa>& t) {
    t.Field("idCofreCasa", &CofreLootCasa::idCofreCasa)
        .Field("desbloqueado", &CofreLootCasa::desbloqueado)
        .Field("botonUsar", &CofreLootCasa::botonUsar)
        .Field("panelComprarCofre", &CofreLootCasa::panelComprarCofre)
        .Field("dineroInsuficiente", &CofreLootCasa::dineroInsuficiente)
        .Field("precioDesbloqueo", &CofreLootCasa::precioDesbloqueo)
        .Op("ComprarCofre", &CofreLootCasa::ComprarCofre)
        .Op("CerrarDineroInsuficiente", &CofreLootCasa::CerrarDineroInsuficiente);
  }

 private:
  int contactos_ = 0;
};

}  // namespace rf
