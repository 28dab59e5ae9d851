// The estate's house with two ways in: the front door's caption says "go round the back" until the
// back door has been passed, then it is the task's caption and marks the task done.
#include "story/texto_urbanizacion_casa.h"

#include "core/settings_keys.h"
#include "story/story_fixture.h"
#include "story/texto_urbanizacion_casa2.h"

namespace rf::test {
namespace {

struct Casa : StoryFixture {
  void SetUp() override {
    Build({Plain("historia", false), Plain("inicio", false), Plain("final", false), Plain("t1", false),
           Plain("t2", false), Plain("t3", false), Survivor(),
           {{"name", "A"}, {"behaviours", {{{"type", "TextoUrbanizacionCasa"}, {"canvasHistoria", "historia"},
                                            {"textoInicio", "inicio"}, {"textoFinal", "final"}, {"text1", "t1"},
                                            {"text2", "t2"}, {"text3", "t3"}}}}},
           {{"name", "B"}, {"behaviours", {{{"type", "TextoUrbanizacionCasa2"}}}}}});
  }
  TextoUrbanizacionCasa& front() { return *Obj("A").Get<TextoUrbanizacionCasa>(); }
  void PassFront() { front().OnTriggerLeave(Obj("Survivor")); }
  void PassBack() { Obj("B").Get<TextoUrbanizacionCasa2>()->OnTriggerLeave(Obj("Survivor")); }
};

TEST_F(Casa, WithAndWithoutTheBackDoor) {
  struct Case {
    bool backFirst;
    const char* caption;
    int variableFase;
  } cases[] = {{false, "t1", 0}, {true, "t3", 1}};
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(c.caption);
    if (c.backFirst) PassBack();
    Run(1.0f);
    EXPECT_FALSE(Shown("historia"));  // the back door alone plays nothing
    PassFront();
    Run(0.3f);
    EXPECT_TRUE(Shown("historia") && Shown("inicio") && Shown(c.caption));
    EXPECT_FALSE(Shown("final") || Shown("t2"));
    Run(5.0f);
    EXPECT_FALSE(Shown("historia") || Shown(c.caption));
    EXPECT_TRUE(Shown("final"));
    EXPECT_EQ(store().GetInt(keys::kVariableFase), c.variableFase);
    EXPECT_FALSE(front().running);
    ExpectEveryWindowHit(front());
  }
}

TEST_F(Casa, TheFrontDoorPlaysAgainAfterTheBackDoor) {
  PassFront();
  Run(6.0f);
  EXPECT_EQ(store().GetInt(keys::kVariableFase), 0);
  PassBack();
  PassFront();
  Run(0.3f);
  EXPECT_TRUE(Shown("t3"));
  EXPECT_FALSE(Shown("t1"));
  Run(5.0f);
  EXPECT_EQ(store().GetInt(keys::kVariableFase), 1);
}

}  // namespace
}  // namespace rf::test
