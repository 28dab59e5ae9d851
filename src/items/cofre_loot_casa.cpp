/*
 * Shows the use button or the purchase panel while the player is in the area, depending on
 * desbloqueado, and sells the unlocking for money kept in the settings store. ComprarCofre writes
 * the unlocked state to the store and OnCreate reads it back, so a purchase outlasts the scene.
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

namespace {
void Show(const ObjectRef& o, bool on) {
  if (GameObject* g = o.get()) g->SetActive(on);
}
}  // namespace

void CofreLootCasa::OnCreate() {
  sharedInstance.SetIfEmpty(this);
  if (engine().store().GetInt(kClaveDesbloqueado) == 1) desbloqueado = true;
}

void CofreLootCasa::OnTriggerEnter(GameObject& other) {
  // The tag test comes first, so other objects do not change the count; a second player collider
  // takes it from 1 to 2 and shows nothing.
  if (other.tag != "Player" || contactos_++ != 0) return;
  Show(desbloqueado ? botonUsar : panelComprarCofre, true);
}

void CofreLootCasa::OnTriggerLeave(GameObject& other) {
  if (other.tag != "Player" || contactos_ == 0 || --contactos_ != 0) return;
  Show(botonUsar, false);
  if (!desbloqueado) Show(panelComprarCofre, false);
}

void CofreLootCasa::ComprarCofre() {
  if (desbloqueado) return;
  SettingsStore& store = engine().store();
  const int stored = store.GetInt(keys::kDinero);
  if (stored < precioDesbloqueo) {
    Show(dineroInsuficiente, true);
    return;
  }
  const int left = stored - precioDesbloqueo;
  store.SetInt(keys::kDinero, left);
  // The inventory holds its own copy of the balance, which has to follow the store.
  if (InventoryEquipo* inv = InventoryEquipo::sharedInstanceInv.get()) {
    inv->dinero = left;
    if (UiText* t = inv->dineroText.get()) t->text = std::to_string(left);
  }
  store.SetInt(kClaveDesbloqueado, 1);
  desbloqueado = true;
  Show(dineroInsuficiente, false);
  Show(panelComprarCofre, false);
  // A player still inside triggers no new first arrival, so the button is shown here.
  if (contactos_ > 0) Show(botonUsar, true);
}

void CofreLootCasa::CerrarDineroInsuficiente() { Show(dineroInsuficiente, false); }

}  // namespace rf
