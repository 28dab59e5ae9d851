/*
 * Plays a caption when the survivor leaves the front doorway, chosen by two flags that the back
 * rooms' triggers set through sharedInstance. OnTriggerLeave starts the run, and OnFixedStep
 * advances the clock and runs kSteps until the rewind step clears running.
 */
#include "story/texto_carretera3oficina_entrar.h"

#include "core/settings_keys.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(TextoCarretera3oficinaEntrar)

namespace {
using T = TextoCarretera3oficinaEntrar;
}  // namespace

// The flag step must stay ahead of the closing step: both share the window 5-5.2, and the rewind
// ends the pass before anything after it.
const std::vector<StoryTimeline::Step> TextoCarretera3oficinaEntrar::kSteps = {
    {.from = 0,
     .to = 0.5f,
     .changes = {Show(&T::canvasHistoria), Show(&T::textoInicio), Hide(&T::textoFinal), Show(&T::Chosen)}},
    {.from = 5, .to = 5.2f, .flag = keys::kVariableFase, .when = kBoth},
    // A back room passed while the caption was up changes the choice; hide whichever was shown.
    {.from = 5,
     .to = 5.2f,
     .changes = {Hide(&T::text2), Hide(&T::text3), Hide(&T::text4), Hide(&T::canvasHistoria), Hide(&T::textoInicio),
                 Show(&T::textoFinal)},
     .then = Then::rewind},
};

void TextoCarretera3oficinaEntrar::OnCreate() { sharedInstance.SetIfEmpty(this); }

void TextoCarretera3oficinaEntrar::OnTriggerLeave(GameObject& other) {
  if (!IsSurvivor(other)) return;
  passedFrontDoor = true;
  running = true;
}

const ObjectRef& TextoCarretera3oficinaEntrar::Chosen() const {
  if (passedFirstBackRoom && passedSecondBackRoom) return text4;
  return passedFirstBackRoom || passedSecondBackRoom ? text3 : text2;
}

void TextoCarretera3oficinaEntrar::OnFixedStep(float dt) {
  if (!running || !passedFrontDoor) return;
  Advance(dt);
  // Case 0 matches no step's `when`, so only the steps for any case run and the flag stays
  // unwritten.
  RunSteps(kSteps, passedFirstBackRoom && passedSecondBackRoom ? kBoth : 0);
}

}  // namespace rf
