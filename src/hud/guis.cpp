/*
 * Drives the interface panels from the scene hooks and carries out scene changes. OnCreate()
 * settles the database and counts the zombies; OnStart() then takes the weapon and scene number
 * from the settings store. From there each fixed step tests for the end of the level before
 * refreshing the display.
 */
#include "hud/guis.h"

#include "ads/ads_link.h"
#include "core/game_database.h"
#include "core/scene_table.h"
#include "core/settings_keys.h"
#include "flow/flow_link.h"
#include "platform/scene/engine.h"
#include "platform/store/settings_store.h"

namespace rf {

void GUIS::Describe(TypeBuilder<GUIS>& t) {
  t.Part(&GUIS::hud)
      .Part(&GUIS::levelEnd)
      .Part(&GUIS::death)
      .Part(&GUIS::backpack)
      .Part(&GUIS::loot)
      .Part(&GUIS::chest)
      .Part(&GUIS::details)
      .Part(&GUIS::shop)
      .Part(&GUIS::adverts)
      .Op("GestorEscenas", &GUIS::GestorEscenas);
}

const Database& GUIS::Items() const { return database ? *database : GameDatabase(); }

void GUIS::OnCreate() {
  sharedInstance.SetIfEmpty(this);
  if (!database) database = &GameDatabase();
  hud.CountZombies();
}

void GUIS::OnStart() {
  hud.ShowWeapon(engine().store().GetInt(keys::kArmaEquipadaActual));
  engine().timeScale = 1.0f;
  faseActual = engine().store().GetInt(keys::kFaseAJugar);
  GuiPanel::Show(hud.canvasGeneral, true);
  backpack.ShowForFirstFrame();
  death.SetShown(false);
}

void GUIS::OnAfterFrame() { backpack.AfterFirstFrame(); }

void GUIS::OnFixedStep(float) {
  // Finish() is called again on every step while the count stays at zero. The house is left out
  // because it can have no zombies without a level having been won.
  if (hud.numEnemysInt == 0 && faseActual != kSceneHouse) levelEnd.Finish();
  hud.Refresh();
}

bool GUIS::ChangeScene(int escena) {
  SettingsStore& store = engine().store();
  SceneChangeSaveBeforeLoad(store);  // inventory document, "VidaPlayer", "VariableFase" 0
  engine().timeScale = 1.0f;
  if (!IsSceneNumber(escena)) return false;
  if (escena == kSceneHouse) {
    // The canvas shown is the scene's own controller's, should this one be a later copy.
    GUIS* shared = sharedInstance.get();
    GuiPanel::Show((shared ? *shared : *this).hud.canvasGeneral, true);
    bool started = flow::LoadSceneNumber(engine(), kSceneHouse);
    death.SetShown(false);
    if (!started) return false;
    // Reached only when a load has started, so a failed one returns without recording the house as
    // the current scene.
    SceneChangeSaveAfterLoad(store, kSceneHouse);
    ads::ShowInterstitial();
    return true;
  }
  if (!flow::LoadSceneNumber(engine(), escena)) return false;
  SceneChangeSaveAfterLoad(store, escena);
  return true;
}

RF_REGISTER_BEHAVIOUR(GUIS)

}  // namespace rf
