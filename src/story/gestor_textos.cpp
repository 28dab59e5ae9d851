/*
 * Plays the lines by asking on each fixed step which time window the clock is in, and swapping the
 * text objects for that window. The blink runs on a clock of its own, whatever secuencia holds.
 * OnFrame handles a pause by jumping the clock past the opening windows.
 */
#include "story/gestor_textos.h"

#include "platform/scene/engine.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(GestorTextos)

const ObjectRef& GestorTextos::Texto(size_t n) const {
  static const ObjectRef kNinguno;
  return n < text.size() ? text[n] : kNinguno;
}

void GestorTextos::Parpadeo(float dt) {
  tiempoCajaParpadeo += dt;
  // The flag limits each switch to once per cycle: on after 0.5 s, off after 1.0 s, when the clock
  // restarts.
  if (tiempoCajaParpadeo > 0.5f && !sombraEncendida) {
    Mostrar(sombraCajaLoot, true);
    sombraEncendida = true;
  }
  if (tiempoCajaParpadeo > 1.0f && sombraEncendida) {
    Mostrar(sombraCajaLoot, false);
    tiempoCajaParpadeo = 0;
    sombraEncendida = false;
  }
}

void GestorTextos::OnFrame(float) {
  // The upper bound makes the jump happen once, because tiempo is 16 afterwards and returns here.
  if (engine().timeScale != 0.0f || tiempo <= 0.1f || tiempo >= 16.0f) return;
  Mostrar(panelTextoInicio, false);
  Mostrar(canvasJuego, true);
  tiempo = 16.0f;  // on to the tutorial lines when the game goes on
}

void GestorTextos::OnFixedStep(float dt) {
  Avanzar(dt);
  Parpadeo(dt);
  if (secuencia != 0) return;
  if (Ventana(0.1f, 2.0f)) Mostrar(canvasJuego, false);
  // Between 4 and 5 s, pasar(4, 5, 1, 2) hides text1 and shows text2, repeating the same switch on
  // each step.
  auto pasar = [this](float desde, float hasta, size_t de, size_t a) {
    if (!Ventana(desde, hasta)) return;
    Mostrar(Texto(de), false);
    Mostrar(Texto(a), true);
  };
  pasar(4, 5, 1, 2);
  pasar(8, 9, 2, 3);
  pasar(12, 13, 3, 4);
  if (Ventana(16, 17)) {
    Mostrar(panelTextoInicio, false);
    Mostrar(canvasJuego, true);
  }
  pasar(18, 19, 5, 7);
  pasar(22, 23, 7, 8);
  if (Ventana(25, 26)) {
    Mostrar(Texto(8), false);
    Mostrar(panelTextoTutorial, false);
  }
}

}  // namespace rf
