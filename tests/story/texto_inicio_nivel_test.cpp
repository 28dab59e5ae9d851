// The level opening captions: started by the survivor walking out of their area, once per scene load.
#include "story/story_fixture.h"
#include "story/texto_inicio_nivel.h"

namespace rf::test {
namespace {

using TextoInicioNivelTest = StoryFixture;

struct InicioCase {
  const char* type;
  const char* panelField;
  float cierre;  // start of the closing window
};
const InicioCase kInicios[] = {
    {"TextoSupermercadoInicio", "canvasHistoriaSuper", 5.0f},
    {"TextoCarretera3Inicio", "canvasHistoria", 5.0f},
    {"TextoUrbanizacionInicio", "canvasHistoria", 5.5f},
    {"TextoColegioInicio", "canvasHistoria", 5.5f},
};

nlohmann::json InicioScene(const InicioCase& c) {
  nlohmann::json caption = {{"type", c.type}, {c.panelField, "Panel"}, {"textoInicio", "Inicio"},
                            {"textoFinal", "Final"}, {"text1", "Texto1"}};
  return {{{"name", "Caption"}, {"behaviours", {caption}}}, Survivor(), Plain("Panel", false),
          Plain("Inicio", false), Plain("Final", true), Plain("Texto1", false)};
}

TEST_F(TextoInicioNivelTest, PlaysOnceAfterTheSurvivorLeavesItsArea) {
  for (const InicioCase& c : kInicios) {
    SCOPED_TRACE(c.type);
    Build(InicioScene(c));
    auto* caption = static_cast<TextoInicioNivel*>(engine->Find("Caption")->behaviours()[0].get());
    Run(2);
    EXPECT_FALSE(Shown("Panel")) << "nothing before the survivor walks out";
    caption->OnTriggerLeave(*engine->Find("Caption"));  // not the survivor
    Run(0.1f);
    EXPECT_FALSE(Shown("Panel"));

    caption->OnTriggerLeave(Obj("Survivor"));
    Run(0.2f);
    EXPECT_TRUE(Shown("Panel") && Shown("Inicio") && Shown("Texto1"));
    EXPECT_FALSE(Shown("Final"));
    Run(c.cierre - 0.3f);
    EXPECT_TRUE(Shown("Texto1")) << "still up just before the closing window";
    Run(0.3f);
    EXPECT_FALSE(Shown("Panel") || Shown("Inicio") || Shown("Texto1"));
    EXPECT_TRUE(Shown("Final"));
    EXPECT_FALSE(caption->running);
    ExpectEveryWindowHit(*caption);

    caption->OnTriggerLeave(Obj("Survivor"));  // walking out again: the clock is past both windows
    Run(6);
    EXPECT_FALSE(Shown("Panel") || Shown("Texto1"));
  }
}

TEST_F(TextoInicioNivelTest, AStepLongerThanTheClosingWindowJumpsIt) {
  // 0.25 s steps land on 5.0 and 5.25 (or 5.5 and 5.75): never strictly inside a 0.2 s window.
  for (const InicioCase& c : kInicios) {
    SCOPED_TRACE(c.type);
    Build(InicioScene(c), 0.25f);
    auto* caption = static_cast<TextoInicioNivel*>(engine->Find("Caption")->behaviours()[0].get());
    caption->OnTriggerLeave(Obj("Survivor"));
    Run(8);
    EXPECT_TRUE(Shown("Panel") && Shown("Texto1")) << "the caption never closes";
    EXPECT_EQ(WindowsMissed(*caption), 1);
  }
}

}  // namespace
}  // namespace rf::test
