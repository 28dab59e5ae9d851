/*
 * Runs the choices after the survivor's death: pay, watch an advert or go home. Paying ends in
 * Revive, which hides the screen, restores the survivor and restarts time, while the advert is
 * only requested here. Going home branches on the current scene, because the first level starts a
 * new game instead of loading the house. Money lives in the settings store, and the inventory is
 * told the new amount after each change.
 */
#include "hud/death_screen.h"

#include "ads/ads_link.h"
#include "core/scene_table.h"
#include "core/settings_keys.h"
#include "flow/flow_link.h"
#include "hud/guis.h"
#include "items/inventory_link.h"
#include "platform/scene/engine.h"
#include "platform/store/settings_store.h"
#include "player/survivor_link.h"

namespace rf {

void DeathScreen::Describe(TypeBuilder<GUIS, DeathScreen>& t) {
  t.Field("pantallaMuerte", &DeathScreen::pantallaMuerte)
      .Field("panelDineroInsuficiente", &DeathScreen::panelDineroInsuficiente)
      .Field("textoIrACasa", &DeathScreen::textoIrACasa)
      .Field("textoNuevaPartida", &DeathScreen::textoNuevaPartida)
      .Op("PantallaMuerte", &DeathScreen::Open)
      .Op("PagarPorRevivir", &DeathScreen::PayToRevive)
      .Op("VideoMuerte", &DeathScreen::WatchAdvert)
      .Op("Revivir", &DeathScreen::Revive)
      .Op("IrACasaPostMorir", &DeathScreen::GoHome)
      .Op("CerrarPantallaDineroInsuficiente", &DeathScreen::CloseNotEnoughMoney);
}

void DeathScreen::Open() {
  // In the first level going home clears the game: the control must say so before it is pressed.
  const bool nuevaPartida = gui().faseActual == kSceneFirstLevel;
  Show(textoIrACasa, !nuevaPartida);
  Show(textoNuevaPartida, nuevaPartida);
  Show(pantallaMuerte, true);
}

void DeathScreen::SetShown(bool on) { Show(pantallaMuerte, on); }

void DeathScreen::PayToRevive() {
  SettingsStore& store = engine().store();
  const int stored = store.GetInt(keys::kDinero);
  // Exactly 1000 is enough and leaves 0; with 999 the panel opens and the method returns before
  // any money is taken.
  if (stored < kPrecioRevivir) {
    Show(panelDineroInsuficiente, true);
    return;
  }
  store.SetInt(keys::kDinero, stored - kPrecioRevivir);
  // The store is written first and read back, so the inventory shows the amount actually stored.
  inventory::SetMoney(store.GetInt(keys::kDinero));
  Revive();
}

void DeathScreen::WatchAdvert() { ads::ShowDeathAdvert(); }

void DeathScreen::Revive() {
  Show(pantallaMuerte, false);
  survivor::Revive();
  engine().timeScale = 1.0f;
}

void DeathScreen::GoHome() {
  if (gui().faseActual == kSceneFirstLevel) {
    // Nothing below may run after this: the house flags would otherwise be written into the new
    // game's store.
    flow::StartNewGame(engine());
    return;
  }
  inventory::EmptyOnDeath();
  Show(pantallaMuerte, false);
  SettingsStore& store = engine().store();
  // The progress keys are written only when the scene change is accepted, so a refused change does
  // not record the house as the next scene.
  if (gui().ChangeScene(kSceneHouse)) {
    store.SetInt(keys::kFaseAJugar, kSceneHouse);
    store.SetInt(keys::kFase1, 1);
  }
  survivor::ForgetRevival();
}

void DeathScreen::CloseNotEnoughMoney() { Show(panelDineroInsuficiente, false); }

}  // namespace rf
