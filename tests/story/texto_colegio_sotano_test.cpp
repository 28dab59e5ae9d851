// The school basement: with zombies left in the counting area the survivor is told to clear it
// first and the trigger works again; with none the task is done.
#include "story/texto_colegio_sotano.h"

#include "core/settings_keys.h"
#include "enemies/contador_zombies.h"
#include "story/story_fixture.h"

namespace rf::test {
namespace {

struct Sotano : StoryFixture {
  void SetUp() override {
    Build({Plain("historia", false), Plain("inicio", false), Plain("final", true), Plain("t2", false),
           Plain("t3", false), Survivor(), {{"name", "Zombie"}, {"tag", "Enemy"}},
           {{"name", "Contador"}, {"behaviours", {{{"type", "ContadorZombies"}}}}},
           {{"name", "Sotano"}, {"behaviours", {{{"type", "TextoColegioSotano"}, {"canvasHistoria", "historia"},
                                                 {"textoInicio", "inicio"}, {"textoFinal", "final"},
                                                 {"text2", "t2"}, {"text3", "t3"}}}}}});
  }
  TextoColegioSotano& sotano() { return *Obj("Sotano").Get<TextoColegioSotano>(); }
  void Zombies(int n) { Obj("Contador").Get<ContadorZombies>()->numeroZombies = n; }
  void Enter() { sotano().OnTriggerEnter(Obj("Survivor")); }
  int VariableFase() { return store().GetInt(keys::kVariableFase); }
};

TEST_F(Sotano, WithAndWithoutZombiesLeft) {
  struct Case {
    int zombies;
    const char* caption;
    float closes;  // its close window opens here
    int variableFase;
  } cases[] = {{2, "t3", 3.0f, 0}, {0, "t2", 5.5f, 1}};
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(c.caption);
    Zombies(c.zombies);
    Enter();
    Run(0.3f);
    EXPECT_TRUE(Shown("historia") && Shown("inicio") && Shown(c.caption));
    EXPECT_FALSE(Shown("final"));
    Run(c.closes - 0.3f - 0.1f);
    EXPECT_TRUE(Shown("historia"));  // still up just before its close
    Run(0.3f);
    EXPECT_FALSE(Shown("historia") || Shown(c.caption));
    EXPECT_EQ(VariableFase(), c.variableFase);
    EXPECT_FALSE(sotano().running);
    EXPECT_EQ(sotano().clock, 0.0f);
    ExpectEveryWindowHit(sotano());
  }
}

TEST_F(Sotano, TheRefusalReArmsTheTriggerForTheNextEntry) {
  Zombies(1);
  Enter();
  Run(4.0f);
  EXPECT_EQ(VariableFase(), 0);
  Zombies(0);  // the last one is dead
  Enter();
  Run(0.3f);
  EXPECT_TRUE(Shown("t2"));
  EXPECT_FALSE(Shown("t3"));
  Run(6.0f);
  EXPECT_EQ(VariableFase(), 1);
}

TEST_F(Sotano, AZombieWalkingInWhileTheTaskCaptionIsUpDoesNotLeaveThePanelOpen) {
  // Without the caption kept to the one it opened with, the refusal's close window would already be
  // past and the panel would stay up for good.
  Enter();
  Run(4.0f);
  Zombies(1);
  Run(2.0f);
  EXPECT_FALSE(Shown("historia") || Shown("t2") || Shown("t3"));
  EXPECT_FALSE(sotano().running);
  EXPECT_EQ(VariableFase(), 1);
}

TEST_F(Sotano, OnlyTheSurvivorStartsIt) {
  sotano().OnTriggerEnter(Obj("Zombie"));
  Run(1.0f);
  EXPECT_FALSE(Shown("historia"));
}

}  // namespace
}  // namespace rf::test
