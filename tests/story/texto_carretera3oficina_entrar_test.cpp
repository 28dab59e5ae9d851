// The road's office: the caption played when the survivor walks out through the front door depends
// on the back rooms passed before; both passed marks the task done.
#include "story/texto_carretera3oficina_entrar.h"

#include "core/settings_keys.h"
#include "story/story_fixture.h"
#include "story/texto_oficina1.h"
#include "story/texto_oficina2.h"

namespace rf::test {
namespace {

struct Oficina : StoryFixture {
  void SetUp() override {
    nlohmann::json objects = {
        Plain("historia", false), Plain("inicio", false), Plain("final", false),
        Plain("t2", false), Plain("t3", false), Plain("t4", false), Survivor(),
        {{"name", "Zombie"}, {"tag", "Enemy"}},
        {{"name", "A"}, {"behaviours", {{{"type", "TextoCarretera3oficinaEntrar"}, {"canvasHistoria", "historia"},
                                         {"textoInicio", "inicio"}, {"textoFinal", "final"}, {"text2", "t2"},
                                         {"text3", "t3"}, {"text4", "t4"}}}}},
        {{"name", "B"}, {"behaviours", {{{"type", "TextoOficina1"}}}}},
        {{"name", "C"}, {"behaviours", {{{"type", "TextoOficina2"}}}}},
    };
    Build(objects);
  }
  void Pass(const char* door) {
    GameObject& d = Obj(door);
    if (auto* a = d.Get<TextoCarretera3oficinaEntrar>()) a->OnTriggerLeave(Obj("Survivor"));
    if (auto* b = d.Get<TextoOficina1>()) b->OnTriggerLeave(Obj("Survivor"));
    if (auto* c = d.Get<TextoOficina2>()) c->OnTriggerLeave(Obj("Survivor"));
  }
  int VariableFase() { return store().GetInt(keys::kVariableFase); }
};

TEST_F(Oficina, TheCaptionFollowsTheBackRoomsPassedBeforeTheFrontDoor) {
  struct Case {
    std::vector<const char*> doors;  // in order; the caption is read after the last front-door pass
    const char* caption;             // nullptr: none plays
    int variableFase;
  };
  const Case cases[] = {
      {{}, nullptr, 0},
      {{"A"}, "t2", 0},
      {{"A", "B", "A"}, "t3", 0},
      {{"A", "C", "A"}, "t3", 0},
      {{"A", "B", "C", "A"}, "t4", 1},
      {{"C", "B", "A"}, "t4", 1},
      {{"B", "B", "A"}, "t3", 0},
  };
  for (const Case& c : cases) {
    SetUp();
    std::string label;
    for (const char* d : c.doors) {
      label += d;
      Pass(d);
      if (std::string_view(d) == "A") Run(6.0f);  // each pass through the front door plays to its end
    }
    SCOPED_TRACE(label);
    if (!c.caption) {
      Run(1.0f);
      EXPECT_FALSE(Shown("historia"));
      EXPECT_EQ(VariableFase(), 0);
      continue;
    }
    // Play the last pass again from its start to see what it shows.
    auto& a = *Obj("A").Get<TextoCarretera3oficinaEntrar>();
    EXPECT_FALSE(a.running);
    EXPECT_TRUE(Shown("final"));
    store().SetInt(keys::kVariableFase, 0);
    Pass("A");
    Run(0.3f);
    EXPECT_TRUE(Shown("historia"));
    EXPECT_TRUE(Shown("inicio"));
    EXPECT_FALSE(Shown("final"));
    for (const char* t : {"t2", "t3", "t4"}) EXPECT_EQ(Shown(t), std::string_view(t) == c.caption) << t;
    EXPECT_EQ(VariableFase(), 0);  // only the close stores the task
    Run(5.0f);
    EXPECT_FALSE(Shown("historia"));
    EXPECT_FALSE(Shown(c.caption));
    EXPECT_TRUE(Shown("final"));
    EXPECT_EQ(VariableFase(), c.variableFase);
    EXPECT_EQ(a.clock, 0.0f);
    ExpectEveryWindowHit(a);
  }
}

TEST_F(Oficina, ABackRoomPassedWhileTheCaptionIsUpLeavesNoLineBehind) {
  Pass("A");
  Run(1.0f);
  EXPECT_TRUE(Shown("t2"));
  Pass("B");
  Pass("C");
  Run(5.0f);
  for (const char* t : {"t2", "t3", "t4", "historia"}) EXPECT_FALSE(Shown(t)) << t;
  EXPECT_EQ(VariableFase(), 1);  // both back rooms were passed when it closed
}

TEST_F(Oficina, OnlyTheSurvivorPassesTheDoors) {
  for (const char* door : {"A", "B", "C"}) {
    GameObject& d = Obj(door);
    if (auto* a = d.Get<TextoCarretera3oficinaEntrar>()) a->OnTriggerLeave(Obj("Zombie"));
    if (auto* b = d.Get<TextoOficina1>()) b->OnTriggerLeave(Obj("Zombie"));
    if (auto* c = d.Get<TextoOficina2>()) c->OnTriggerLeave(Obj("Zombie"));
  }
  auto& a = *Obj("A").Get<TextoCarretera3oficinaEntrar>();
  EXPECT_FALSE(a.passedFrontDoor || a.passedFirstBackRoom || a.passedSecondBackRoom);
  Run(1.0f);
  EXPECT_FALSE(Shown("historia"));
}

}  // namespace
}  // namespace rf::test
