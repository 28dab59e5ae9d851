/*
 * Runs the two-door house's caption on the fixed step. Leaving the trigger records door A and
 * starts the clock; the back door's flag arrives through the shared instance and selects both the
 * text and whether closing marks the task.
 */
#include "story/texto_urbanizacion_casa.h"

#include "core/settings_keys.h"
#include "platform/scene/engine.h"
#include "platform/store/settings_store.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(TextoUrbanizacionCasa)

void TextoUrbanizacionCasa::OnCreate() { sharedInstance.SetIfEmpty(this); }

void TextoUrbanizacionCasa::OnTriggerLeave(GameObject& other) {
  if (!EsJugador(other)) return;
  entradaUrbanizacionA = true;
  activado = true;
}

void TextoUrbanizacionCasa::OnFixedStep(float dt) {
  if (!activado || !entradaUrbanizacionA) return;
  Avanzar(dt);
  // Read again at closing, so passing the back door while `text1` is up still completes the task.
  const bool dentro = entradaUrbanizacionB;
  if (Ventana(0.0f, 0.5f)) {
    Mostrar(canvasHistoria, true);
    Mostrar(textoInicio, true);
    Mostrar(textoFinal, false);
    Mostrar(dentro ? text3 : text1, true);
  }
  if (Ventana(5.0f, 5.2f)) {
    // The back door passed while the caption was up changes the choice; hide whichever was shown.
    Mostrar(text1, false);
    Mostrar(text3, false);
    Mostrar(canvasHistoria, false);
    Mostrar(textoInicio, false);
    Mostrar(textoFinal, true);
    if (dentro) engine().store().SetInt(keys::kVariableFase, 1);
    tiempo = 0;
    activado = false;
  }
}

}  // namespace rf
