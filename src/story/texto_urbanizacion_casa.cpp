/*
 * Plays the house caption each time the survivor leaves the front doorway, and marks the task done
 * at closing if passedBackDoor is set by then. OnTriggerLeave starts the run; OnFixedStep drives
 * kSteps until the rewind.
 */
#include "story/texto_urbanizacion_casa.h"

#include "core/settings_keys.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(TextoUrbanizacionCasa)

namespace {
using T = TextoUrbanizacionCasa;
}  // namespace

// Both steps at 5-5.2 run in one pass: the flag step goes on to the next, and the rewind must come
// last.
const std::vector<StoryTimeline::Step> TextoUrbanizacionCasa::kSteps = {
    {.from = 0,
     .to = 0.5f,
     .changes = {Show(&T::canvasHistoria), Show(&T::textoInicio), Hide(&T::textoFinal), Show(&T::Chosen)}},
    {.from = 5, .to = 5.2f, .flag = keys::kVariableFase, .when = kInside},
    // The back door passed while the caption was up changes the choice; hide whichever was shown.
    {.from = 5,
     .to = 5.2f,
     .changes = {Hide(&T::text1), Hide(&T::text3), Hide(&T::canvasHistoria), Hide(&T::textoInicio),
                 Show(&T::textoFinal)},
     .then = Then::rewind},
};

void TextoUrbanizacionCasa::OnCreate() { sharedInstance.SetIfEmpty(this); }

void TextoUrbanizacionCasa::OnTriggerLeave(GameObject& other) {
  if (!IsSurvivor(other)) return;
  passedFrontDoor = true;
  running = true;
}

void TextoUrbanizacionCasa::OnFixedStep(float dt) {
  if (!running || !passedFrontDoor) return;
  Advance(dt);
  // passedBackDoor is read on every step, so setting it at second 3 still counts at 5.
  RunSteps(kSteps, passedBackDoor ? kInside : 0);
}

}  // namespace rf
