// The woman in the supermarket: she talks only once her area is clear, and a refusal re-arms her.
#include "core/settings_keys.h"
#include "enemies/contador_zombies.h"
#include "platform/render/animator.h"
#include "story/hablar_mujer_supermercado.h"
#include "story/story_fixture.h"

namespace rf::test {
namespace {

// Each test walks the survivor in by calling OnTriggerEnter directly, so no collider or movement
// is involved, and then reads which objects are active. zombies() returns a reference into the
// counter, so a plain assignment sets how many are left.
struct HablarMujerTest : StoryFixture {
  void SetUp() override {
    nlohmann::json mujer = {{"type", "HablarMujerSupermercado"}, {"canvasHistoriaSuper", "Panel"}, {"caraCris", "Cara"},
                            {"canvasGeneral", "Interfaz"}};
    for (int i : {1, 2, 3, 4, 5, 6, 10}) mujer["text" + std::to_string(i)] = "T" + std::to_string(i);
    nlohmann::json objs = {{{"name", "Mujer"}, {"behaviours", {mujer}}},
                           {{"name", "Contador"}, {"behaviours", {{{"type", "ContadorZombies"}}}}},
                           {{"name", "Survivor"},
                            {"tag", "Player"},
                            {"behaviours", {{{"type", "Animator"}, {"flags", {{"Andar", true}, {"AndandoRifle", true},
                                                                               {"DisparandoRifle", true}}}}}}},
                           Plain("Interfaz", true)};
    // Whatever she shows starts hidden, so a later Shown proves that her timeline switched it on.
    // T10 is the refusal line, separate from the story's T1 to T6.
    for (const char* n : {"Panel", "Cara", "T1", "T2", "T3", "T4", "T5", "T6", "T10"}) objs.push_back(Plain(n, false));
    Build(objs);
  }
  HablarMujerSupermercado& mujer() { return *engine->Find("Mujer")->Get<HablarMujerSupermercado>(); }
  int& zombies() { return engine->Find("Contador")->Get<ContadorZombies>()->numeroZombies; }
  void Enter() { mujer().OnTriggerEnter(Obj("Survivor")); }
};

TEST_F(HablarMujerTest, WithZombiesLeftSheAsksToClearTheAreaAndListensAgainNextTime) {
  zombies() = 2;
  Enter();
  Run(0.3f);
  EXPECT_TRUE(Shown("Panel") && Shown("T10"));
  EXPECT_TRUE(Shown("Interfaz")) << "a refusal does not take the interface away";
  Run(2);
  EXPECT_FALSE(Shown("Panel") || Shown("T10"));
  // The refusal must leave her stopped and her clock at zero, because the entries further down
  // expect their line again from its start.
  EXPECT_FALSE(mujer().running);
  EXPECT_EQ(mujer().clock, 0.0f);
  ExpectEveryWindowHit(mujer());

  Run(5);
  EXPECT_FALSE(Shown("Panel")) << "nothing until the survivor walks in again";
  Enter();  // still not clear: the same line again
  Run(0.3f);
  EXPECT_TRUE(Shown("T10"));
  Run(2);
  zombies() = 0;
  Enter();
  Run(0.3f);
  EXPECT_TRUE(Shown("Panel") && Shown("Cara") && Shown("T1"));
  EXPECT_FALSE(Shown("T10"));
}

TEST_F(HablarMujerTest, OnceClearSheTellsHerStoryAndTheTaskIsDone) {
  // The counter stays as the scene built it, with no zombies, so this first entry starts the story
  // at once.
  Enter();
  Run(0.3f);
  EXPECT_FALSE(Shown("Interfaz"));
  // The scene loads these three flags as true, so reading false here means that her story cleared
  // them.
  auto* anim = Obj("Survivor").Get<Animator>();
  EXPECT_FALSE(anim->GetBool("Andar") || anim->GetBool("AndandoRifle") || anim->GetBool("DisparandoRifle"));
  for (int line = 2; line <= 6; ++line) {
    // The 0.3 s already run put each check just past a change of line: T2 is read at 7.3 s, T3 at
    // 14.3 s and T6 at 35.3 s.
    Run(7);
    SCOPED_TRACE(line);
    EXPECT_TRUE(Shown("T" + std::to_string(line)));
    EXPECT_FALSE(Shown("T" + std::to_string(line - 1)));
    EXPECT_EQ(Shown("Cara"), line < 6) << "her face goes with the last line";
  }
  // At 35.3 s the last line is still up, so the task must not count as done yet; the next 7 s pass
  // the end.
  EXPECT_EQ(store().GetInt(keys::kVariableFase), 0);
  Run(7);
  EXPECT_FALSE(Shown("Panel"));
  EXPECT_TRUE(Shown("Interfaz"));
  EXPECT_EQ(store().GetInt(keys::kVariableFase), 1);
  EXPECT_FALSE(mujer().running);
  ExpectEveryWindowHit(mujer());
}

TEST_F(HablarMujerTest, AStepLongerThanHerWindowsSkipsHerLines) {
  // At 0.25 s a step never ends inside a 0.2 s window starting on a whole 7 s: text1 stays up to the end.
  nlohmann::json mujer = {{"type", "HablarMujerSupermercado"}, {"canvasHistoriaSuper", "Panel"}, {"text1", "T1"},
                          {"text2", "T2"}};
  Build({{{"name", "Mujer"}, {"behaviours", {mujer}}}, Survivor(), Plain("Panel", false), Plain("T1", false),
         Plain("T2", false)},
        0.25f);
  engine->Find("Mujer")->Get<HablarMujerSupermercado>()->OnTriggerEnter(Obj("Survivor"));
  // 164 steps of 0.25 s, which stops short of the end; the 8 steps of the later Run(2) reach 43 s
  // and pass it.
  Run(41);
  EXPECT_TRUE(Shown("T1"));
  EXPECT_FALSE(Shown("T2"));
  Run(2);
  EXPECT_EQ(store().GetInt(keys::kVariableFase), 1) << "the end is a threshold, not a window";
}

}  // namespace
}  // namespace rf::test
