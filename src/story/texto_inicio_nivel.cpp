/*
 * Builds a two-step table from the level's closing times and plays it once the survivor has left
 * the trigger.
 */
#include "story/texto_inicio_nivel.h"

#include "platform/scene/object.h"

namespace rf {

TextoInicioNivel::TextoInicioNivel(float closeFrom, float closeTo) {
  using T = TextoInicioNivel;
  // Panel is stored as a member pointer and called only when a step runs, so the derived class's
  // override is used even though the table is built here.
  steps_ = {
      {.from = 0,
       .to = 0.5f,
       .changes = {Show(&T::Panel), Show(&T::textoInicio), Hide(&T::textoFinal), Show(&T::text1)}},
      {.from = closeFrom,
       .to = closeTo,
       .changes = {Hide(&T::text1), Hide(&T::Panel), Hide(&T::textoInicio), Show(&T::textoFinal)},
       .then = Then::stop},
  };
}

void TextoInicioNivel::OnTriggerLeave(GameObject& other) {
  if (IsSurvivor(other)) running = true;
}

void TextoInicioNivel::OnFixedStep(float dt) {
  if (!running) return;
  Advance(dt);
  RunSteps(steps_);
}

}  // namespace rf
