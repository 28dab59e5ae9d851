/*
 * Plays one of two timed conversations, chosen by the stored kSecuencia value. Each fixed step
 * advances the clock and runs the table that matches sequence: 0 for the first visit, 2 for the
 * radio call. The first visit's last entry stores 1 but leaves sequence at 0, so another table can
 * be picked only when OnStart runs again.
 */
#include "story/gestor_textos_casa.h"

#include "core/settings_keys.h"
#include "platform/scene/engine.h"
#include "platform/store/settings_store.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(GestorTextosCasa)

namespace {
using T = GestorTextosCasa;
// These are pointers to members, not to objects: the tables are static and shared, so they can
// only name fields, not one instance's objects.
constexpr auto kRadio = &T::imagenWalkie;
constexpr auto kFace = &T::CaraPersonaje;
constexpr auto kLines = &T::text;
}  // namespace

// The last entry writes 1, the value the world map's explanation waits for.
const std::vector<StoryTimeline::Step> GestorTextosCasa::kFirstVisit = {
    {.from = 0.1f, .to = 2, .changes = {Show(&T::canvasExplicacion), Show(&T::text, 1)}},
    {.from = 8, .to = 8.2f, .changes = {Hide(&T::text, 1), Show(&T::text, 2)}},
    {.from = 12, .to = 12.2f, .changes = {Hide(&T::text, 2), Show(&T::text, 3)}},
    {.from = 16, .to = 16.2f, .changes = {Hide(&T::canvasExplicacion)}, .flag = keys::kSecuencia, .value = 1},
};

// The radio call: the radio picture shows while the other side talks, the survivor's face while he
// does, each turn hiding the line before and showing the next.
const std::vector<StoryTimeline::Step> GestorTextosCasa::kRadioCall = {
    {.from = 0.1f, .to = 2, .changes = {Show(&T::canvasExplicacion), Show(kRadio), Show(kLines, 4)}},
    {.from = 9, .to = 9.2f, .changes = {Hide(kRadio), Show(kFace), Hide(kLines, 4), Show(kLines, 5)}},
    {.from = 14, .to = 14.2f, .changes = {Show(kRadio), Hide(kFace), Hide(kLines, 5), Show(kLines, 6)}},
    {.from = 18, .to = 18.2f, .changes = {Hide(kRadio), Show(kFace), Hide(kLines, 6), Show(kLines, 7)}},
    {.from = 25, .to = 25.2f, .changes = {Show(kRadio), Hide(kFace), Hide(kLines, 7), Show(kLines, 8)}},
    {.from = 30, .to = 30.2f, .changes = {Show(kRadio), Hide(kFace), Hide(kLines, 8), Show(kLines, 9)}},
    {.from = 35, .to = 35.2f, .changes = {Hide(kRadio), Show(kFace), Hide(kLines, 9), Show(kLines, 10)}},
    {.from = 40, .to = 40.2f, .changes = {Show(kRadio), Hide(kFace), Hide(kLines, 10), Show(kLines, 11)}},
    {.from = 45, .to = 45.2f, .changes = {Show(kRadio), Hide(kFace), Hide(kLines, 11), Show(kLines, 12)}},
    {.from = 50, .to = 50.2f, .changes = {Hide(kRadio), Show(kFace), Hide(kLines, 12), Show(kLines, 13)}},
    {.from = 55, .to = 55.2f, .changes = {Show(kRadio), Hide(kFace), Hide(kLines, 13), Show(kLines, 14)}},
    {.from = 60,
     .to = 60.2f,
     .changes = {Hide(kRadio), Hide(kFace), Hide(kLines, 14), Show(kLines, 15), Hide(&T::canvasExplicacion)}},
};

void GestorTextosCasa::OnStart() {
  clock = 0;
  // No entry of the radio call carries a flag, so the call plays again at each start that still
  // finds 2 stored.
  sequence = engine().store().GetInt(keys::kSecuencia);
}

void GestorTextosCasa::OnFixedStep(float dt) {
  Advance(dt);
  // With 1 the clock still advances but neither table runs, so the house stays silent until the
  // map has stored 2.
  if (sequence == 0)
    RunSteps(kFirstVisit);
  else if (sequence == 2)
    RunSteps(kRadioCall);
}

}  // namespace rf
