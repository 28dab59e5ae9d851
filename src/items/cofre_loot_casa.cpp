/*
 * Shows the use button or the purchase panel according to the unlocked flag, and sells the unlock
 * against the stored money. The flag is read from the store at creation and written back on
 * purchase.
 */
#include "items/cofre_loot_casa.h"

#include <string>

#include "core/settings_keys.h"
#include "items/inventory_equipo.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(CofreLootCasa)

void CofreLootCasa::OnCreate() {
  sharedInstance.SetIfEmpty(this);
  // Only ever raises the flag, so a chest the scene unlocks stays open without a stored key.
  if (engine().store().GetInt(kClaveDesbloqueado) == 1) desbloqueado = true;
}

void CofreLootCasa::OnTriggerEnter(GameObject& other) {
  if (other.tag != "Player" || contactos_++ != 0) return;
  (desbloqueado ? botonUsar : panelComprarCofre).SetActive(true);
}

void CofreLootCasa::OnTriggerLeave(GameObject& other) {
  if (other.tag != "Player" || contactos_ == 0 || --contactos_ != 0) return;
  botonUsar.SetActive(false);
  if (!desbloqueado) panelComprarCofre.SetActive(false);
}

void CofreLootCasa::ComprarCofre() {
  if (desbloqueado) return;
  SettingsStore& store = engine().store();
  const int stored = store.GetInt(keys::kDinero);
  // The exact price is enough: 500 stored against a price of 500 passes and leaves 0.
  if (stored < precioDesbloqueo) {
    dineroInsuficiente.SetActive(true);
    return;
  }
  const int left = stored - precioDesbloqueo;
  store.SetInt(keys::kDinero, left);
  if (InventoryEquipo* inv = InventoryEquipo::sharedInstanceInv.get()) {
    inv->dinero = left;
    if (UiText* t = inv->dineroText.get()) t->text = std::to_string(left);
  }
  store.SetInt(kClaveDesbloqueado, 1);
  desbloqueado = true;
  dineroInsuficiente.SetActive(false);
  panelComprarCofre.SetActive(false);
  // After the player has left, no leave event would come to hide the button again.
  if (contactos_ > 0) botonUsar.SetActive(true);
}

void CofreLootCasa::CerrarDineroInsuficiente() { dineroInsuficiente.SetActive(false); }

}  // namespace rf
