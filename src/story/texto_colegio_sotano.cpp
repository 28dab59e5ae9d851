/*
 * Plays one of two captions after the survivor enters, depending on the zombie count at the first
 * physics step of the run. That choice is held in caption_, which selects both the text shown and
 * the closing step.
 */
#include "story/texto_colegio_sotano.h"

#include "core/settings_keys.h"
#include "enemies/zombie_count_link.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(TextoColegioSotano)

namespace {
using T = TextoColegioSotano;
}  // namespace

const std::vector<StoryTimeline::Step> TextoColegioSotano::kSteps = {
    {.from = 0,
     .to = 0.5f,
     .changes = {Show(&T::canvasHistoria), Show(&T::textoInicio), Hide(&T::textoFinal), Show(&T::Chosen)}},
    {.from = 5.5f,
     .to = 5.7f,
     .changes = {Hide(&T::text2), Hide(&T::canvasHistoria), Hide(&T::textoInicio), Show(&T::textoFinal)},
     .flag = keys::kVariableFase,
     .then = Then::rewind,
     .when = kClear},
    {.from = 3,
     .to = 3.2f,
     .changes = {Hide(&T::canvasHistoria), Hide(&T::text3)},
     .then = Then::rewind,
     .when = kRefused},
};

void TextoColegioSotano::OnTriggerEnter(GameObject& other) {
  if (IsSurvivor(other)) running = true;
}

void TextoColegioSotano::OnFixedStep(float dt) {
  if (!running) return;
  // Must come before RunSteps, since Chosen and the case both read caption_. Two zombies give
  // kRefused, which closes just after 3 seconds.
  if (caption_ == kNone) caption_ = enemies::ZombiesInArea() == 0 ? kClear : kRefused;
  Advance(dt);
  // True only on a rewind, so the next entry counts the zombies again.
  if (RunSteps(kSteps, caption_)) caption_ = kNone;
}

}  // namespace rf
