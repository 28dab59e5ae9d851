#pragma once
// The settings panel, opened from the start menu's options and from the pause menu: music and effects
// volumes, fullscreen, vertical sync, the frame-rate cap, interface scale, screen shake, hit flash, the
// difficulty, and the keys and gamepad buttons of each action. Every change is stored at once (see core/game_options.h) and applied.
//
// Rebinding: the key (or button) control of an action waits for the next key (or button) pressed;
// Escape (or Start) cancels. A key that always does something else (walking, Escape, F11) is refused;
// a key another action had is swapped with it, and the panel says so.
#include <string>
#include <vector>

#include "core/game_options.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/fwd.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"
#include "platform/ui/ui.h"

namespace rf {

/// Applies what the engine's own systems take of the options: volumes, screen shake, hit flash and the
/// interface scale. (Fullscreen, vsync, the frame-rate cap and the bindings are the input source's and
/// window's: the runner reads them when OptionsSerial() changes.)
void AplicarOpciones(Engine& engine, const GameOptions& options);

class MenuAjustes : public Behaviour {
 public:
  // ---- scene-set texts ----
  Ref<UiText> textoMusica, textoEfectos, textoPantallaCompleta, textoTemblor, textoDestello, textoEscala;
  Ref<UiText> textoSincronia, textoLimiteFps, textoDificultad;
  Ref<UiText> textoMensaje;     ///< what the last rebinding did, or the prompt while one waits
  std::vector<Ref<UiText>> tecla;  ///< key of each action, in kControlActions order
  std::vector<Ref<UiText>> boton;  ///< gamepad button of each action

  /// Shows the panel with the stored options.
  void Abrir();
  /// Hides it (a rebinding waiting is cancelled).
  void Cerrar();
  bool Abierto() const;

  void SubirMusica();
  void BajarMusica();
  void SubirEfectos();
  void BajarEfectos();
  void CambiarPantallaCompleta();
  void CambiarTemblor();
  void CambiarDestello();
  void SubirEscala();
  void BajarEscala();
  void CambiarSincronia();
  /// The next larger (smaller) cap of kFrameRateCaps, "no cap" counting as above the largest; each
  /// stops at its end.
  void SubirLimiteFps();
  void BajarLimiteFps();
  /// Easy, Normal, Hard: the next harder (easier) one; each stops at its end. Zombies follow at once.
  void SubirDificultad();
  void BajarDificultad();
  /// Waits for the next key for action number `accion` (kControlActions order).
  void CambiarTecla(int accion);
  /// Waits for the next gamepad button for action number `accion`.
  void CambiarBoton(int accion);
  /// Every option back to its default (stored at once).
  void RestaurarPredeterminados();

  /// Action waiting for a key or button, or -1.
  int capturing() const { return capturing_; }
  const GameOptions& options() const { return options_; }

  void OnFrame(float dt) override;
  void OnDisable() override;

  static void Describe(TypeBuilder<MenuAjustes>& t);

 private:
  void Changed();
  void Refresh();
  void StartCapture(int action, bool button);
  void StopCapture();
  void Take(const std::string& name);
  void Message(const std::string& text);

  GameOptions options_;
  int capturing_ = -1;
  bool capturingButton_ = false;
  uint64_t captureFrame_ = 0;
};

}  // namespace rf
