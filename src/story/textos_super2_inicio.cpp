/*
 * Plays a timed run of four lines on the fixed step, then hides the panel and shows the opened
 * door.
 */
#include "story/textos_super2_inicio.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(TextosSuper2Inicio)

const ObjectRef& TextosSuper2Inicio::Texto(size_t n) const {
  // Static because a reference is returned; an index past the end gives an empty reference, which
  // Mostrar ignores.
  static const ObjectRef kNinguno;
  return n < text.size() ? text[n] : kNinguno;
}

void TextosSuper2Inicio::OnTriggerLeave(GameObject& other) {
  if (EsJugador(other)) activado = true;
}

void TextosSuper2Inicio::OnFixedStep(float dt) {
  if (!activado) return;
  Avanzar(dt);
  if (Ventana(0, 0.5f)) {
    Mostrar(canvasHistoria, true);
    Mostrar(caraCris, true);
    Mostrar(textoInicio, true);
    Mostrar(textoFinal, false);
    Mostrar(Texto(1), true);
  }
  for (size_t n = 1; n <= 3; ++n) {
    const float desde = 5.0f * float(n);
    if (!Ventana(desde, desde + 0.2f)) continue;
    Mostrar(Texto(n), false);
    Mostrar(Texto(n + 1), true);
  }
  if (Ventana(20, 25.2f)) {
    Mostrar(Texto(4), false);
    Mostrar(canvasHistoria, false);
    Mostrar(caraCris, false);
    Mostrar(aperturaPuerta, true);
  }
}

}  // namespace rf
