/*
 * Runs three lines and then the closing screen from fixed steps, with time windows deciding each
 * swap. Setting secuencia to 1 in the last window stops further switching, so that window acts
 * only once; the value lives in this object and is not stored.
 */
#include "story/gestor_textos_despues_boss_super.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(GestorTextosDespuesBossSuper)

const ObjectRef& GestorTextosDespuesBossSuper::Texto(size_t n) const {
  static const ObjectRef kNinguno;
  return n < text.size() ? text[n] : kNinguno;
}

void GestorTextosDespuesBossSuper::OnFixedStep(float dt) {
  Avanzar(dt);
  if (secuencia != 0) return;
  if (Ventana(0.1f, 2)) {
    Mostrar(canvasGeneral, false);
    Mostrar(canvasExplicacion, true);
    Mostrar(Texto(1), true);
  }
  if (Ventana(8, 8.2f)) {
    Mostrar(Texto(1), false);
    Mostrar(Texto(2), true);
  }
  if (Ventana(15, 15.2f)) {
    Mostrar(Texto(2), false);
    Mostrar(Texto(3), true);
  }
  if (Ventana(20, 21)) {
    Mostrar(Texto(3), false);
    Mostrar(escenaTrabajandoenActualizacion, true);
    secuencia = 1;
  }
}

}  // namespace rf
