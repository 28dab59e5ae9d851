/*
 * Shows one explanation line on the world map from the first moments until about 5 s, when the
 * panel closes and kSecuencia moves from 1 to 2.
 */
#include "story/gestor_textos_mapa_general.h"

#include "core/settings_keys.h"
#include "platform/scene/engine.h"
#include "platform/store/settings_store.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(GestorTextosMapaGeneral)

namespace {
using T = GestorTextosMapaGeneral;
}  // namespace

const std::vector<StoryTimeline::Step> GestorTextosMapaGeneral::kSteps = {
    {.from = 0.1f, .to = 1, .changes = {Show(&T::canvasExplicacion), Show(&T::text, 1)}},
    {.from = 5,
     .to = 6,
     .changes = {Hide(&T::canvasExplicacion), Hide(&T::text, 1)},
     .flag = keys::kSecuencia,
     .value = 2},
};

// Read once, so storing 2 does not change sequence during this visit; the next start reads 2 and
// plays nothing.
void GestorTextosMapaGeneral::OnStart() { sequence = engine().store().GetInt(keys::kSecuencia); }

void GestorTextosMapaGeneral::OnFixedStep(float dt) {
  Advance(dt);
  if (sequence == 1) RunSteps(kSteps);
}

}  // namespace rf
