/*
 * Drives the tutorial from one clock: each fixed step advances it, blinks the highlight and runs
 * the step table. A pause or the skip control cuts the opening short through EndOpening, which
 * moves the clock to the 16 s entry.
 */
#include "story/gestor_textos.h"

#include "core/settings_keys.h"
#include "platform/scene/engine.h"
#include "platform/store/settings_store.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(GestorTextos)

namespace {
using T = GestorTextos;
}  // namespace

// Texts 1 and 5 are hidden here but not shown by any entry, so they must already be active when
// their panel appears.
const std::vector<StoryTimeline::Step> GestorTextos::kSteps = {
    {.from = 0.1f, .to = 2, .changes = {Hide(&T::canvasJuego)}},
    {.from = 4, .to = 5, .changes = {Hide(&T::text, 1), Show(&T::text, 2)}},
    {.from = 8, .to = 9, .changes = {Hide(&T::text, 2), Show(&T::text, 3)}},
    {.from = 12, .to = 13, .changes = {Hide(&T::text, 3), Show(&T::text, 4)}},
    {.from = 16, .to = 17, .changes = {Hide(&T::panelTextoInicio), Show(&T::canvasJuego)}, .flag = keys::kIntroVista},
    {.from = 18, .to = 19, .changes = {Hide(&T::text, 5), Show(&T::text, 7)}},
    {.from = 22, .to = 23, .changes = {Hide(&T::text, 7), Show(&T::text, 8)}},
    {.from = 25, .to = 26, .changes = {Hide(&T::text, 8), Hide(&T::panelTextoTutorial)}},
};

void GestorTextos::BlinkHighlight(float dt) {
  highlightClock += dt;
  if (highlightClock > 0.5f && !highlightOn) {
    SetShown(sombraCajaLoot, true);
    highlightOn = true;
  }
  if (highlightClock > 1.0f && highlightOn) {
    SetShown(sombraCajaLoot, false);
    highlightClock = 0;
    highlightOn = false;
  }
}

void GestorTextos::EndOpening() {
  SetShown(panelTextoInicio, false);
  SetShown(canvasJuego, true);
  // The entry starting at 16 also carries the kIntroVista flag, so an opening cut at 7 s passes
  // over the lines between but not over that entry.
  clock = 16.0f;  // on to the tutorial lines when the game goes on
}

void GestorTextos::OnFrame(float) {
  // Up to 0.1 s the interface has not been hidden yet, and from 16 s the opening is over.
  // EndOpening sets 16, so a long pause triggers it only once.
  if (engine().timeScale != 0.0f || clock <= 0.1f || clock >= 16.0f) return;
  EndOpening();
}

void GestorTextos::OnStart() { SetShown(botonSaltar, engine().store().GetInt(keys::kIntroVista) == 1); }

void GestorTextos::SaltarIntro() {
  if (clock >= 16.0f) return;
  EndOpening();
}

void GestorTextos::OnFixedStep(float dt) {
  Advance(dt);
  BlinkHighlight(dt);
  if (sequence == 0) RunSteps(kSteps);
}

}  // namespace rf
