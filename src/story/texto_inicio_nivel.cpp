#include "story/texto_inicio_nivel.h"

#include "platform/scene/object.h"

namespace rf {

void TextoInicioNivel::OnTriggerLeave(GameObject& other) {
  if (EsJugador(other)) activado = true;
}

void TextoInicioNivel::OnFixedStep(float dt) {
  if (!activado) return;
  Avanzar(dt);
  if (Ventana(0.0f, 0.5f)) {
    Mostrar(Panel(), true);
    Mostrar(textoInicio, true);
    Mostrar(textoFinal, false);
    Mostrar(text1, true);
  }
  if (Ventana(cierreDesde_, cierreHasta_)) {
    Mostrar(text1, false);
    Mostrar(Panel(), false);
    Mostrar(textoInicio, false);
    Mostrar(textoFinal, true);
    activado = false;
  }
}

}  // namespace rf
