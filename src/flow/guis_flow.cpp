// The interface controller's scene flow: the level end, scene changes and the death screen.
#include "core/scene_table.h"
#include "core/settings_keys.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/settings_store.h"
#include "player/guis.h"

namespace rf {

void GUIS::DescribeFlow(TypeBuilder<GUIS>& t) {
  t.Op("FinalFase", &GUIS::FinalFase).Op("GestorEscenas", &GUIS::GestorEscenas).Op("PantallaMuerte", &GUIS::PantallaMuerte);
}

void GUIS::FinalFase() {
  // Returning here leaves activado set, so a later call with no enemies left can still count the
  // level end. Clearing activado below makes repeated calls count it once.
  if (numEnemysInt != 0) return;
  if (!activado) return;
  activado = false;
  ++finalFaseHandled_;
}

void GUIS::GestorEscenas(int escena) {
  SettingsStore& store = engine().store();
  engine().timeScale = 1.0f;
  store.SetInt(keys::kVariableFase, 0);
  auto name = SceneName(escena);
  // A number without a scene name stops here, with the time scale and "VariableFase" already reset
  // but no load requested and "FaseAJugar" untouched.
  if (!name) return;
  if (escena == kSceneHouse) {
    Show(canvasGeneral, true);
    Show(pantallaMuerte, false);
  }
  engine().RequestSceneLoad(*name);
  store.SetInt(keys::kFaseAJugar, escena);
}

void GUIS::PantallaMuerte() { Show(pantallaMuerte, true); }

}  // namespace rf
