/*
 * Runs the office caption on the fixed step. Leaving the trigger only sets flags; the following
 * steps advance the clock, pick a text from the B and C flags that the back doorways write through
 * the shared instance, then close the panel and rearm.
 */
#include "story/texto_carretera3oficina_entrar.h"

#include "core/settings_keys.h"
#include "platform/scene/engine.h"
#include "platform/store/settings_store.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(TextoCarretera3oficinaEntrar)

void TextoCarretera3oficinaEntrar::OnCreate() { sharedInstance.SetIfEmpty(this); }

void TextoCarretera3oficinaEntrar::OnTriggerLeave(GameObject& other) {
  if (!EsJugador(other)) return;
  entradaOficinaA = true;
  activado = true;
}

void TextoCarretera3oficinaEntrar::OnFixedStep(float dt) {
  if (!activado || !entradaOficinaA) return;
  Avanzar(dt);
  // Read afresh on every step, so a door flag set before closing also decides whether the task is
  // marked.
  const bool ambas = entradaOficinaB && entradaOficinaC;
  const ObjectRef& texto = ambas ? text4 : (entradaOficinaB || entradaOficinaC) ? text3 : text2;
  if (Ventana(0.0f, 0.5f)) {
    Mostrar(canvasHistoria, true);
    Mostrar(textoInicio, true);
    Mostrar(textoFinal, false);
    Mostrar(texto, true);
  }
  if (Ventana(5.0f, 5.2f)) {
    // A back room passed while the caption was up changes the choice; hide whichever was shown.
    Mostrar(text2, false);
    Mostrar(text3, false);
    Mostrar(text4, false);
    Mostrar(canvasHistoria, false);
    Mostrar(textoInicio, false);
    Mostrar(textoFinal, true);
    if (ambas) engine().store().SetInt(keys::kVariableFase, 1);
    // Without this reset the next exit would resume the clock beyond 5 and never reopen the panel.
    tiempo = 0;
    activado = false;
  }
}

}  // namespace rf
