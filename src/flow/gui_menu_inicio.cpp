#include "flow/gui_menu_inicio.h"

#include "core/saved_game.h"
#include "core/saved_game_check.h"
#include "core/scene_table.h"
#include "core/settings_keys.h"
#include "flow/flow_link.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"

namespace rf {
namespace {
void SetShown(const ObjectRef& o, bool on) {
  if (GameObject* g = o.get()) g->SetActive(on);
}
}  // namespace

void flow::NuevaPartida(Engine& engine) {
  if (std::string kept = KeepCopyOfProgress(engine.store()); !kept.empty()) LogLine(kept);
  ClearKeepingThePlayersSettings(engine.store());  // a plain clear here lost the options before NewGameStore
  CargarEscenaNumero(engine, kSceneFirstLevel);
  NewGameStore(engine.store());
}

RF_REGISTER_BEHAVIOUR(GUIMenuInicio)

void GUIMenuInicio::Describe(TypeBuilder<GUIMenuInicio>& t) {
  t.Field("menuOpcionesInicio", &GUIMenuInicio::menuOpcionesInicio)
      .Field("menuOpcionesIdioma", &GUIMenuInicio::menuOpcionesIdioma)
      .Field("pantallaNuevaPartidaSeguro", &GUIMenuInicio::pantallaNuevaPartidaSeguro)
      .Op("CargarPartida", &GUIMenuInicio::CargarPartida)
      .Op("NuevaPartida", &GUIMenuInicio::NuevaPartida)
      .Op("PreguntarSeguroNuevaPartida", &GUIMenuInicio::PreguntarSeguroNuevaPartida)
      .Op("CerrarPreguntarSeguroNuevaPartida", &GUIMenuInicio::CerrarPreguntarSeguroNuevaPartida)
      .Op("AbrirOpcionesMenuInicial", &GUIMenuInicio::AbrirOpcionesMenuInicial)
      .Op("CerrarOpcionesMenuInicial", &GUIMenuInicio::CerrarOpcionesMenuInicial)
      .Op("AbrirOpcionesIdiomaMenuInicial", &GUIMenuInicio::AbrirOpcionesIdiomaMenuInicial)
      .Op("CerrarOpcionesIdiomaMenuInicial", &GUIMenuInicio::CerrarOpcionesIdiomaMenuInicial);
}

void GUIMenuInicio::CargarPartida() {
  SettingsStore& store = engine().store();
  BorrarPartidaPostActualizacion = store.GetInt(keys::kPartidaBorrada);
  // A saved game that lost a mark is still a saved game: the mark comes back before it is read.
  for (const std::string& line : RestoreProgressMarks(store)) LogLine("saved game: " + line);
  if (store.GetInt(keys::kPartidaBorrada) != 1) {
    // A store of an earlier version of the game that holds no game, or none at all.
    store.DeleteAll();
    store.SetInt(keys::kPartidaBorrada, 1);
    NuevaPartida();
    return;
  }
  if (store.GetInt(keys::kTutorial) == 0) {
    NuevaPartida();
    return;
  }
  if (!flow::CargarEscenaNumero(engine(), kSceneHouse)) return;
  store.SetInt(keys::kFaseAJugar, kSceneHouse);
  store.SetInt(keys::kFase1, 1);
}

void GUIMenuInicio::NuevaPartida() { flow::NuevaPartida(engine()); }

void GUIMenuInicio::PreguntarSeguroNuevaPartida() {
  for (const std::string& line : RestoreProgressMarks(engine().store())) LogLine("saved game: " + line);
  if (engine().store().GetInt(keys::kTutorial) != 0) SetShown(pantallaNuevaPartidaSeguro, true);
  else NuevaPartida();
}

void GUIMenuInicio::CerrarPreguntarSeguroNuevaPartida() { SetShown(pantallaNuevaPartidaSeguro, false); }
void GUIMenuInicio::AbrirOpcionesMenuInicial() { SetShown(menuOpcionesInicio, true); }
void GUIMenuInicio::CerrarOpcionesMenuInicial() { SetShown(menuOpcionesInicio, false); }
void GUIMenuInicio::AbrirOpcionesIdiomaMenuInicial() {
  // Opened from the options panel, the language panel takes its place rather than dimming the
  // screen a second time over it; closing it goes back there.
  GameObject* options = menuOpcionesInicio.get();
  volverAOpciones_ = options && options->activeSelf();
  if (volverAOpciones_) options->SetActive(false);
  SetShown(menuOpcionesIdioma, true);
}

void GUIMenuInicio::CerrarOpcionesIdiomaMenuInicial() {
  SetShown(menuOpcionesIdioma, false);
  if (volverAOpciones_) SetShown(menuOpcionesInicio, true);
  volverAOpciones_ = false;
}

}  // namespace rf
