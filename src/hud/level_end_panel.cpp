/*
 * Ends a level once. Finish waits until the HUD's zombie count is zero, then chooses the outcome
 * from the controller's scene number. The first level stores its progress and requests the house
 * at once; levels with a panel go through ShowForSeconds, which shows it and schedules its closing
 * operation on the controller; the last level just writes a stored value. The flag activado is the
 * shared latch: each handled scene clears it, so later calls change nothing.
 */
#include "hud/level_end_panel.h"

#include "core/scene_table.h"
#include "core/settings_keys.h"
#include "flow/flow_link.h"
#include "hud/guis.h"
#include "items/inventory_link.h"
#include "platform/scene/engine.h"
#include "platform/store/settings_store.h"

namespace rf {

// The closing operations' names are the same strings Finish hands to ShowForSeconds, so a rename
// must be made in both places.
void LevelEndPanel::Describe(TypeBuilder<GUIS, LevelEndPanel>& t) {
  t.Field("PanelInformacionFinalFaseSuper", &LevelEndPanel::PanelInformacionFinalFaseSuper)
      .Field("PanelInformacionFinalFaseCarretera", &LevelEndPanel::PanelInformacionFinalFaseCarretera)
      .Field("PanelInformacionFinalFaseUrbanizacion", &LevelEndPanel::PanelInformacionFinalFaseUrbanizacion)
      .Field("PanelInformacionFinalFaseColegio", &LevelEndPanel::PanelInformacionFinalFaseColegio)
      .Field("PanelInformacionFinalFaseSuperv2Boss", &LevelEndPanel::PanelInformacionFinalFaseSuperv2Boss)
      .Op("FinalFase", &LevelEndPanel::Finish)
      .Op("CerrarPanelInformacionSuper", &LevelEndPanel::CloseSupermarketPanel)
      .Op("CerrarPanelInformacionCarretera", &LevelEndPanel::CloseRoadPanel)
      .Op("CerrarPanelInformacionUrbanizacion", &LevelEndPanel::CloseHousingEstatePanel)
      .Op("CerrarPanelInformacionColegio", &LevelEndPanel::CloseSchoolPanel)
      .Op("CerrarPanelInformacionSuperv2Boss", &LevelEndPanel::CloseBossPanel);
}

// Clears the latch for its callers, so the cases in Finish that use it don't. The close is
// scheduled by name on the controller, where Describe registered it.
void LevelEndPanel::ShowForSeconds(const ObjectRef& panel, const char* closeOp, float seconds) {
  Show(panel, true);
  activado = false;
  engine().Schedule(gui(), closeOp, seconds);
}

void LevelEndPanel::Finish() {
  // Exactly zero is required; a count above or below it leaves the level unfinished.
  if (gui().hud.numEnemysInt != 0) return;
  if (!activado) return;
  SettingsStore& store = engine().store();
  switch (gui().faseActual) {
    case kSceneFirstLevel:
      ++handled_;
      // Inventory, progress and the level's flags are all written before the scene change is
      // requested.
      inventory::Save();
      store.SetInt(keys::kTutorial, 1);
      ProgressSaveFromScene(store);
      store.SetInt(keys::kFase1, 1);
      gui().GestorEscenas(kSceneHouse);
      activado = false;
      return;
    case kSceneSupermarket:
      ++handled_;
      ShowForSeconds(PanelInformacionFinalFaseSuper, "CerrarPanelInformacionSuper", kPanelFinalFaseSegundos);
      return;
    case kSceneRoad:
      ++handled_;
      ShowForSeconds(PanelInformacionFinalFaseCarretera, "CerrarPanelInformacionCarretera", kPanelFinalFaseSegundos);
      return;
    case kSceneHousingEstate:
      ++handled_;
      ShowForSeconds(PanelInformacionFinalFaseUrbanizacion, "CerrarPanelInformacionUrbanizacion",
                     kPanelFinalFaseSegundos);
      return;
    case kSceneSchool:
      ++handled_;
      ShowForSeconds(PanelInformacionFinalFaseColegio, "CerrarPanelInformacionColegio", kPanelFinalFaseSegundos);
      return;
    case kSceneSupermarketBoss:
      ++handled_;
      ShowForSeconds(PanelInformacionFinalFaseSuperv2Boss, "CerrarPanelInformacionSuperv2Boss", kPanelFinalBossSegundos);
      return;
    case kSceneSupermarketFinal:
      ++handled_;
      // This case has no panel, so it clears the latch itself.
      activado = false;
      store.SetInt(keys::kFase2, 3);
      return;
    default:
      return;  // the house, or a number outside the table
  }
}

void LevelEndPanel::CloseSupermarketPanel() { Show(PanelInformacionFinalFaseSuper, false); }
void LevelEndPanel::CloseRoadPanel() { Show(PanelInformacionFinalFaseCarretera, false); }
void LevelEndPanel::CloseHousingEstatePanel() { Show(PanelInformacionFinalFaseUrbanizacion, false); }
void LevelEndPanel::CloseSchoolPanel() { Show(PanelInformacionFinalFaseColegio, false); }
// The change to the last scene waits for this close, which gives the boss panel its full time on
// screen.
void LevelEndPanel::CloseBossPanel() {
  Show(PanelInformacionFinalFaseSuperv2Boss, false);
  gui().GestorEscenas(kSceneSupermarketFinal);
}

}  // namespace rf
