#include "flow/gui_menu_inicio.h"

#include "core/game_options.h"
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
void flow::StartNewGame(Engine& engine) {
  if (std::string kept = KeepCopyOfProgress(engine.store()); !kept.empty()) LogLine(kept);
  LoadSceneNumber(engine, kSceneFirstLevel);
  NewGameStore(engine.store());  // clears the game, keeping the player's options
}

RF_REGISTER_BEHAVIOUR(GUIMenuInicio)

void GUIMenuInicio::Describe(TypeBuilder<GUIMenuInicio>& t) {
  t.Field("menuOpcionesInicio", &GUIMenuInicio::menuOpcionesInicio)
      .Field("menuOpcionesIdioma", &GUIMenuInicio::menuOpcionesIdioma)
      .Field("pantallaNuevaPartida", &GUIMenuInicio::pantallaNuevaPartida)
      .Field("avisoPartidaGuardada", &GUIMenuInicio::avisoPartidaGuardada)
      .Op("CargarPartida", &GUIMenuInicio::CargarPartida)
      .Op("NuevaPartida", &GUIMenuInicio::NuevaPartida)
      .Op("PreguntarSeguroNuevaPartida", &GUIMenuInicio::PreguntarSeguroNuevaPartida)
      .Op("CerrarPreguntarSeguroNuevaPartida", &GUIMenuInicio::CerrarPreguntarSeguroNuevaPartida)
      .Op("EmpezarFacil", &GUIMenuInicio::EmpezarFacil)
      .Op("EmpezarNormal", &GUIMenuInicio::EmpezarNormal)
      .Op("EmpezarDificil", &GUIMenuInicio::EmpezarDificil)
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
  if (!flow::LoadSceneNumber(engine(), kSceneHouse)) return;
  store.SetInt(keys::kFaseAJugar, kSceneHouse);
  store.SetInt(keys::kFase1, 1);
}

void GUIMenuInicio::NuevaPartida() { flow::StartNewGame(engine()); }

void GUIMenuInicio::PreguntarSeguroNuevaPartida() {
  for (const std::string& line : RestoreProgressMarks(engine().store())) LogLine("saved game: " + line);
  avisoPartidaGuardada.SetActive(engine().store().GetInt(keys::kTutorial) != 0);
  pantallaNuevaPartida.SetActive(true);
}

void GUIMenuInicio::CerrarPreguntarSeguroNuevaPartida() { pantallaNuevaPartida.SetActive(false); }

void GUIMenuInicio::Empezar(Difficulty difficulty) {
  SettingsStore& store = engine().store();
  // Writing only a change keeps a store that never held options free of them (the new game then
  // writes none either): a first game on Normal stores exactly what it always did.
  if (StoredDifficulty(store) != difficulty) {
    GameOptions options = LoadOptions(store);
    options.difficulty = difficulty;
    SaveOptions(store, options);
  }
  NuevaPartida();
}
void GUIMenuInicio::AbrirOpcionesMenuInicial() { menuOpcionesInicio.SetActive(true); }
void GUIMenuInicio::CerrarOpcionesMenuInicial() { menuOpcionesInicio.SetActive(false); }
void GUIMenuInicio::AbrirOpcionesIdiomaMenuInicial() {
  // Opened from the options panel, the language panel takes its place rather than dimming the
  // screen a second time over it; closing it goes back there.
  GameObject* options = menuOpcionesInicio.get();
  volverAOpciones_ = options && options->activeSelf();
  if (volverAOpciones_) options->SetActive(false);
  menuOpcionesIdioma.SetActive(true);
}

void GUIMenuInicio::CerrarOpcionesIdiomaMenuInicial() {
  menuOpcionesIdioma.SetActive(false);
  if (volverAOpciones_) menuOpcionesInicio.SetActive(true);
  volverAOpciones_ = false;
}

}  // namespace rf
