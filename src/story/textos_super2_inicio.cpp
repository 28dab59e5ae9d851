/*
 * Leaving the trigger sets `running`, and from then on each fixed step advances the clock and
 * applies the step table to it. Windows open five seconds apart, each hiding the previous line
 * before showing the next; the last also closes the panel and shows the opened door.
 */
#include "story/textos_super2_inicio.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(TextosSuper2Inicio)

namespace {
using T = TextosSuper2Inicio;
}  // namespace

const std::vector<StoryTimeline::Step> TextosSuper2Inicio::kSteps = {
    {.from = 0,
     .to = 0.5f,
     .changes = {Show(&T::canvasHistoria), Show(&T::caraCris), Show(&T::textoInicio), Hide(&T::textoFinal),
                 Show(&T::text, 1)}},
    {.from = 5, .to = 5.2f, .changes = {Hide(&T::text, 1), Show(&T::text, 2)}},
    {.from = 10, .to = 10.2f, .changes = {Hide(&T::text, 2), Show(&T::text, 3)}},
    {.from = 15, .to = 15.2f, .changes = {Hide(&T::text, 3), Show(&T::text, 4)}},
    {.from = 20,
     .to = 25.2f,
     .changes = {Hide(&T::text, 4), Hide(&T::canvasHistoria), Hide(&T::caraCris), Show(&T::aperturaPuerta)}},
};

void TextosSuper2Inicio::OnTriggerLeave(GameObject& other) {
  if (IsSurvivor(other)) running = true;
}

void TextosSuper2Inicio::OnFixedStep(float dt) {
  if (!running) return;
  Advance(dt);
  RunSteps(kSteps);
}

}  // namespace rf
