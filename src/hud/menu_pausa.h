#pragma once
// The pause menu of every playable scene: its button on the heads-up display (and Escape, P and the
// gamepad's Start, which press it) opens it with the game's time scale at 0; losing the window's focus
// or the app going to the background opens it the same way. It offers resume, the settings panel, the
// start menu and quitting, which asks first (a tap meant for the screen below must not end the game).
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"

namespace rf {

class MenuAjustes;

class MenuPausa : public Behaviour {
 public:
  // ---- scene-set ----
  ObjectRef panelPausa;      ///< the pause panel
  Ref<MenuAjustes> ajustes;  ///< the settings panel it opens
  ObjectRef marcoPausa;      ///< the pause panel's frame of choices, hidden while the quit is asked
  ObjectRef confirmarSalir;  ///< the question before quitting, in the pause panel

  /// The button (Escape, P, Start): closes the settings panel when it is open, else pauses or resumes;
  /// while another screen has stopped the game (time scale 0 and not paused here) it does nothing.
  void AlternarPausa();
  /// Opens the menu and stops game time (the time scale in force is kept for the resume).
  void Pausar();
  /// Closes the menu (and the settings panel) and gives back the time scale it found.
  void Reanudar();
  void AbrirAjustes();
  /// Saves as a scene change does (inventory, health) and goes to the start menu.
  void IrAlMenuInicio();
  /// The pause menu's Quit: asks whether to quit (Salir) or not (CancelarSalir).
  void PreguntarSalir();
  /// Back to the pause menu's choices without quitting.
  void CancelarSalir();
  /// Saves as a scene change does and ends the game.
  void Salir();

  bool paused() const { return paused_; }

  void OnFrame(float dt) override;
  void OnDisable() override;

  static void Describe(TypeBuilder<MenuPausa>& t);

 private:
  bool paused_ = false;
  float scaleBefore_ = 1.0f;
};

}  // namespace rf
