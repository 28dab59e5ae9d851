/*
 * Plays three lines by the clock and leaves the closing screen up. Once RunSteps returns true,
 * sequence becomes 1 and the table is not run again; sequence is not stored, so a new instance
 * starts from 0.
 */
#include "story/gestor_textos_despues_boss_super.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(GestorTextosDespuesBossSuper)

namespace {
using T = GestorTextosDespuesBossSuper;
}  // namespace

const std::vector<StoryTimeline::Step> GestorTextosDespuesBossSuper::kSteps = {
    {.from = 0.1f, .to = 2, .changes = {Hide(&T::canvasGeneral), Show(&T::canvasExplicacion), Show(&T::text, 1)}},
    {.from = 8, .to = 8.2f, .changes = {Hide(&T::text, 1), Show(&T::text, 2)}},
    {.from = 15, .to = 15.2f, .changes = {Hide(&T::text, 2), Show(&T::text, 3)}},
    {.from = 20,
     .to = 21,
     .changes = {Hide(&T::text, 3), Show(&T::escenaTrabajandoenActualizacion)},
     .then = Then::end},
};

void GestorTextosDespuesBossSuper::OnFixedStep(float dt) {
  Advance(dt);
  if (sequence == 0 && RunSteps(kSteps)) sequence = 1;
}

}  // namespace rf
