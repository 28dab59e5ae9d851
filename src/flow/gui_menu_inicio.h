#pragma once
// The start menu: continue, new game (the difficulty chosen first, and a warning when a game exists),
// the options panel and the language panel. New game and continue decide what the store holds when play begins; both hand the
// scene load to the loading screen.
#include "core/difficulty.h"
#include "core/shared_instance.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"

namespace rf {

class GUIMenuInicio : public Behaviour {
 public:
  // ---- scene-set ----
  ObjectRef menuOpcionesInicio;          ///< the options panel
  ObjectRef menuOpcionesIdioma;          ///< the language panel
  ObjectRef pantallaNuevaPartida;   ///< the new-game panel: a button per difficulty, and cancel
  ObjectRef avisoPartidaGuardada;   ///< its warning that a saved game will go, shown when there is one

  /// The start menu of the start scene; empty once that scene is gone (use flow::StartNewGame then).
  static inline SharedInstance<GUIMenuInicio> sharedInstance;

  /// Continue. A store that holds a game past its first level gets a missing "PartidaBorrada" or
  /// "Tutorial" mark back first (RestoreProgressMarks). A store without the "PartidaBorrada" mark of
  /// this version is cleared, marked and a new game starts; with "Tutorial" 0 a new game starts;
  /// otherwise the house loads and "FaseAJugar" 1, "Fase1" 1 are stored (nothing stored if the house
  /// cannot be loaded).
  void CargarPartida();
  /// New game (flow::StartNewGame: a store holding progress is copied aside before it is cleared). Also
  /// the confirmation panel's confirm control.
  void NuevaPartida();
  /// The new-game control: opens the new-game panel, with its warning when "Tutorial" is not 0 (a game
  /// would be lost), and touches nothing else.
  void PreguntarSeguroNuevaPartida();
  /// The new-game panel's cancel control: closes it.
  void CerrarPreguntarSeguroNuevaPartida();
  /// The new-game panel's difficulty buttons: the difficulty becomes the player's option (kept by the
  /// new game like every option; nothing is written when it is the one already in force), then the
  /// new game starts.
  void EmpezarFacil() { Empezar(Difficulty::kFacil); }
  void EmpezarNormal() { Empezar(Difficulty::kNormal); }
  void EmpezarDificil() { Empezar(Difficulty::kDificil); }
  /// Open / close the options panel.
  void AbrirOpcionesMenuInicial();
  void CerrarOpcionesMenuInicial();
  /// Open / close the language panel. Opened from the options panel it replaces that panel, and
  /// closing it shows the options panel again.
  void AbrirOpcionesIdiomaMenuInicial();
  void CerrarOpcionesIdiomaMenuInicial();

  /// "PartidaBorrada" as read by the last continue.
  int borrarPartidaPostActualizacion() const { return BorrarPartidaPostActualizacion; }

  void OnCreate() override { sharedInstance.SetIfEmpty(this); }

  static void Describe(TypeBuilder<GUIMenuInicio>& t);

 private:
  void Empezar(Difficulty difficulty);

  int BorrarPartidaPostActualizacion = 0;
  bool volverAOpciones_ = false;  // the language panel was opened from the options panel
};

}  // namespace rf
