#include "story/hablar_mujer_supermercado.h"

#include "core/settings_keys.h"
#include "enemies/zombie_count_link.h"
#include "platform/render/animator.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(HablarMujerSupermercado)

namespace {
using T = HablarMujerSupermercado;
}  // namespace

// Her six lines, seven seconds each; her face goes with the fifth. The interface comes back and the
// task is done once the last line has been up a while.
const std::vector<StoryTimeline::Step> HablarMujerSupermercado::kTalk = {
    {.from = 0,
     .to = 0.5f,
     .changes = {Show(&T::canvasHistoriaSuper), Show(&T::caraCris), Show(&T::text, 1), Hide(&T::text, 10)}},
    {.from = 7, .to = 7.2f, .changes = {Hide(&T::text, 1), Show(&T::text, 2)}},
    {.from = 14, .to = 14.2f, .changes = {Hide(&T::text, 2), Show(&T::text, 3)}},
    {.from = 21, .to = 21.2f, .changes = {Hide(&T::text, 3), Show(&T::text, 4)}},
    {.from = 28, .to = 28.2f, .changes = {Hide(&T::text, 4), Show(&T::text, 5)}},
    {.from = 35, .to = 35.2f, .changes = {Hide(&T::caraCris), Hide(&T::text, 5), Show(&T::text, 6)}},
    {.from = 42,
     .to = kForever,
     .changes = {Hide(&T::canvasHistoriaSuper), Show(&T::canvasGeneral)},
     .flag = keys::kVariableFase,
     .then = Then::stop},
};

// Zombies remain: one line asking to clear the area, and the next entry tries again.
const std::vector<StoryTimeline::Step> HablarMujerSupermercado::kRefuse = {
    {.from = 0, .to = 0.5f, .changes = {Show(&T::canvasHistoriaSuper), Show(&T::text, 10)}},
    {.from = 2, .to = 2.2f, .changes = {Hide(&T::canvasHistoriaSuper), Hide(&T::text, 10)}, .then = Then::rewind},
};

void HablarMujerSupermercado::OnTriggerEnter(GameObject& other) {
  if (IsSurvivor(other)) running = true;
}

void HablarMujerSupermercado::OnFixedStep(float dt) {
  if (!running) return;
  if (enemies::ZombiesInArea() == 0)
    Talk(dt);
  else
    Refuse(dt);
}

// The survivor's walking flags and the gun's firing flag live on the survivor's animator.
void HablarMujerSupermercado::HoldSurvivorStill() {
  for (GameObject* p : engine().FindAllWithTag("Player")) {
    Animator* an = p->Get<Animator>();
    if (!an) continue;
    an->SetBool("Andar", false);
    an->SetBool("AndandoRifle", false);
    an->SetBool("DisparandoRifle", false);
  }
}

void HablarMujerSupermercado::Talk(float dt) {
  SetShown(canvasGeneral, false);
  HoldSurvivorStill();
  Advance(dt);
  RunSteps(kTalk);
}

void HablarMujerSupermercado::Refuse(float dt) {
  Advance(dt);
  RunSteps(kRefuse);
}

}  // namespace rf
