// The interface controller's scene flow: the level end, scene changes and the death screen.
#include <string>

#include "ads/ads_link.h"
#include "core/scene_table.h"
#include "core/settings_keys.h"
#include "flow/flow_link.h"
#include "hud/guis.h"
#include "items/inventory_link.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"
#include "player/survivor_link.h"

namespace rf {
namespace {

// A reference whose get() gives null is skipped, so a panel the scene does not set never stops the
// rest of the flow.
void SetShown(const ObjectRef& o, bool on) {
  if (GameObject* g = o.get()) g->SetActive(on);
}

// GestorEscenas, telling whether a load was started.
bool ChangeScene(GUIS& gui, int escena) {
  Engine& engine = gui.engine();
  SettingsStore& store = engine.store();
  // The save and the time scale come before the number is checked: a number outside the scene
  // table still saves and sets the game running at 1, and only then returns false.
  SceneChangeSaveBeforeLoad(store);  // inventory document, "VidaPlayer", "VariableFase" 0
  engine.timeScale = 1.0f;
  if (!IsSceneNumber(escena)) return false;
  if (escena == kSceneHouse) {
    GUIS* shared = GUIS::sharedInstance.get();
    // The canvas is taken from the shared controller when there is one, while the death screen
    // below is always that of the controller passed in. The two can be different objects.
    SetShown((shared ? *shared : gui).canvasGeneral, true);
    bool started = flow::CargarEscenaNumero(engine, kSceneHouse);
    // Hidden whether or not the load started, so a failed load does not leave the death screen up.
    SetShown(gui.pantallaMuerte, false);
    if (!started) return false;
    // Reached only once the load has started; on failure both this save and the advert are
    // skipped.
    SceneChangeSaveAfterLoad(store, kSceneHouse);
    ads::MostrarIntersicial();
    return true;
  }
  if (!flow::CargarEscenaNumero(engine, escena)) return false;
  SceneChangeSaveAfterLoad(store, escena);
  return true;
}

// Shows a panel and has it closed by name after `seconds`. Clearing activado makes the next
// FinalFase call return early; otherwise each further call would schedule another close. `closeOp`
// must match a name registered with Op in DescribeFlow, which the compiler cannot check.
void ShowForSeconds(GUIS& gui, const ObjectRef& panel, const char* closeOp, float seconds) {
  SetShown(panel, true);
  gui.activado = false;
  gui.engine().Schedule(gui, closeOp, seconds);
}

}  // namespace

void GUIS::DescribeFlow(TypeBuilder<GUIS>& t) {
  t.Field("PanelInformacionFinalFaseSuper", &GUIS::PanelInformacionFinalFaseSuper)
      .Field("PanelInformacionFinalFaseCarretera", &GUIS::PanelInformacionFinalFaseCarretera)
      .Field("PanelInformacionFinalFaseUrbanizacion", &GUIS::PanelInformacionFinalFaseUrbanizacion)
      .Field("PanelInformacionFinalFaseColegio", &GUIS::PanelInformacionFinalFaseColegio)
      .Field("PanelInformacionFinalFaseSuperv2Boss", &GUIS::PanelInformacionFinalFaseSuperv2Boss)
      .Field("panelDineroInsuficiente", &GUIS::panelDineroInsuficiente)
      .Field("textoIrACasa", &GUIS::textoIrACasa)
      .Field("textoNuevaPartida", &GUIS::textoNuevaPartida)
      .Op("FinalFase", &GUIS::FinalFase)
      .Op("GestorEscenas", &GUIS::GestorEscenas)
      .Op("CerrarPanelInformacionSuper", &GUIS::CerrarPanelInformacionSuper)
      .Op("CerrarPanelInformacionCarretera", &GUIS::CerrarPanelInformacionCarretera)
      .Op("CerrarPanelInformacionUrbanizacion", &GUIS::CerrarPanelInformacionUrbanizacion)
      .Op("CerrarPanelInformacionColegio", &GUIS::CerrarPanelInformacionColegio)
      .Op("CerrarPanelInformacionSuperv2Boss", &GUIS::CerrarPanelInformacionSuperv2Boss)
      .Op("PantallaMuerte", &GUIS::PantallaMuerte)
      .Op("PagarPorRevivir", &GUIS::PagarPorRevivir)
      .Op("Revivir", &GUIS::Revivir)
      .Op("IrACasaPostMorir", &GUIS::IrACasaPostMorir)
      .Op("CerrarPantallaDineroInsuficiente", &GUIS::CerrarPantallaDineroInsuficiente);
}

// ------------------------------------------------------------------ level end

void GUIS::FinalFase() {
  // Goes on only at a count of exactly 0, which hud::ZombieSpawned and hud::ZombieDied move up and
  // down.
  if (numEnemysInt != 0) return;
  // This is what makes the level end run once: every case handled below clears activado, directly
  // or through ShowForSeconds.
  if (!activado) return;
  SettingsStore& store = engine().store();
  switch (faseActual) {
    case kSceneFirstLevel:
      ++finalFaseHandled_;
      // The inventory, the progress and both flags are stored before the scene change.
      // GestorEscenas drops the result of the load, so they stay stored even if the house does not
      // load.
      inventory::Save();
      store.SetInt(keys::kTutorial, 1);
      ProgressSaveFromScene(store);
      store.SetInt(keys::kFase1, 1);
      GestorEscenas(kSceneHouse);
      activado = false;
      return;
    case kSceneSupermarket:
      ++finalFaseHandled_;
      ShowForSeconds(*this, PanelInformacionFinalFaseSuper, "CerrarPanelInformacionSuper", kPanelFinalFaseSegundos);
      return;
    case kSceneRoad:
      ++finalFaseHandled_;
      ShowForSeconds(*this, PanelInformacionFinalFaseCarretera, "CerrarPanelInformacionCarretera",
                     kPanelFinalFaseSegundos);
      return;
    case kSceneHousingEstate:
      ++finalFaseHandled_;
      ShowForSeconds(*this, PanelInformacionFinalFaseUrbanizacion, "CerrarPanelInformacionUrbanizacion",
                     kPanelFinalFaseSegundos);
      return;
    case kSceneSchool:
      ++finalFaseHandled_;
      ShowForSeconds(*this, PanelInformacionFinalFaseColegio, "CerrarPanelInformacionColegio", kPanelFinalFaseSegundos);
      return;
    // The one panel whose closing moves the game on: when its time is up,
    // CerrarPanelInformacionSuperv2Boss loads the final supermarket scene.
    case kSceneSupermarketBoss:
      ++finalFaseHandled_;
      ShowForSeconds(*this, PanelInformacionFinalFaseSuperv2Boss, "CerrarPanelInformacionSuperv2Boss",
                     kPanelFinalBossSegundos);
      return;
    // No panel and no scene change here, only the stored mark; the player stays in the scene.
    case kSceneSupermarketFinal:
      ++finalFaseHandled_;
      activado = false;
      store.SetInt(keys::kFase2, 3);
      return;
    default:
      return;  // the house, or a number outside the table
  }
}

// This and the next three only hide their panel. They leave activado false and load nothing, so
// the player remains in the cleared level.
void GUIS::CerrarPanelInformacionSuper() { SetShown(PanelInformacionFinalFaseSuper, false); }
void GUIS::CerrarPanelInformacionCarretera() { SetShown(PanelInformacionFinalFaseCarretera, false); }
void GUIS::CerrarPanelInformacionUrbanizacion() { SetShown(PanelInformacionFinalFaseUrbanizacion, false); }
void GUIS::CerrarPanelInformacionColegio() { SetShown(PanelInformacionFinalFaseColegio, false); }
void GUIS::CerrarPanelInformacionSuperv2Boss() {
  SetShown(PanelInformacionFinalFaseSuperv2Boss, false);
  GestorEscenas(kSceneSupermarketFinal);
}

// ------------------------------------------------------------------ scene change

void GUIS::GestorEscenas(int escena) { ChangeScene(*this, escena); }

// ------------------------------------------------------------------ death screen

void GUIS::PantallaMuerte() {
  // In the first level going home clears the game: the control must say so before it is pressed.
  const bool nuevaPartida = faseActual == kSceneFirstLevel;
  // Both texts are set at each opening, so exactly one shows whatever state they were left in.
  SetShown(textoIrACasa, !nuevaPartida);
  SetShown(textoNuevaPartida, nuevaPartida);
  SetShown(pantallaMuerte, true);
}

void GUIS::PagarPorRevivir() {
  SettingsStore& store = engine().store();
  const int stored = store.GetInt(keys::kDinero);
  // Having exactly the price is enough and leaves 0. On a shortfall the death screen stays open
  // under the notice, so the other choices remain.
  if (stored < kPrecioRevivir) {
    SetShown(panelDineroInsuficiente, true);
    return;
  }
  store.SetInt(keys::kDinero, stored - kPrecioRevivir);
  // Read back from the store, so the money in memory equals what was stored.
  inventory::SetMoney(store.GetInt(keys::kDinero));
  Revivir();
}

// Charges nothing itself: PagarPorRevivir takes the price before calling it, so a caller with
// another way to pay can use it directly.
void GUIS::Revivir() {
  SetShown(pantallaMuerte, false);
  survivor::Revive();
  engine().timeScale = 1.0f;
}

void GUIS::IrACasaPostMorir() {
  // A new game replaces the whole trip home: the inventory, the house marks and the revival state
  // below are not touched on this path.
  if (faseActual == kSceneFirstLevel) {
    flow::NuevaPartida(engine());
    return;
  }
  // Must come before ChangeScene, which saves the inventory document before loading; in the other
  // order the items lost by dying would be saved as still carried.
  inventory::EmptyOnDeath();
  SetShown(pantallaMuerte, false);
  SettingsStore& store = engine().store();
  // The house is recorded as the scene to play only if its load started.
  if (ChangeScene(*this, kSceneHouse)) {
    store.SetInt(keys::kFaseAJugar, kSceneHouse);
    store.SetInt(keys::kFase1, 1);
  }
  // Runs after a failed load too.
  survivor::ForgetRevival();
}

void GUIS::CerrarPantallaDineroInsuficiente() { SetShown(panelDineroInsuficiente, false); }

}  // namespace rf
