// The story's timelines run at the game's step: every window is hit, and each ends where the story
// needs it (panels closed, the interface back, the stored sequence moved on).
#include "core/settings_keys.h"
#include "story/gestor_textos.h"
#include "story/gestor_textos_casa.h"
#include "story/gestor_textos_despues_boss_super.h"
#include "story/gestor_textos_mapa_general.h"
#include "story/parpadeo_flechas.h"
#include "story/story_fixture.h"
#include "story/textos_super2_inicio.h"

namespace rf::test {
namespace {

using StoryTimelinesTest = StoryFixture;

// A timeline object named "Linea" with `fields`, plus one plain object per name in `shown`/`hidden`.
nlohmann::json Scene(const std::string& type, nlohmann::json fields, const std::vector<std::string>& shown,
                     const std::vector<std::string>& hidden) {
  // The fields arrive by value, so adding the type leaves the caller's JSON unchanged and a test
  // can build several scenes from it. The timeline is the object's sole behaviour, which Linea()
  // relies on.
  fields["type"] = type;
  nlohmann::json objs = {{{"name", "Linea"}, {"behaviours", {fields}}}, Survivor()};
  for (const auto& n : shown) objs.push_back(Plain(n, true));
  for (const auto& n : hidden) objs.push_back(Plain(n, false));
  return objs;
}
// Both ends are included: Texts(1, 3) gives T1, T2 and T3. The names must match those TextFields
// writes, or a timeline's field would name an object the scene does not have.
std::vector<std::string> Texts(int from, int to) {
  std::vector<std::string> v;
  for (int i = from; i <= to; ++i) v.push_back("T" + std::to_string(i));
  return v;
}
nlohmann::json TextFields(int from, int to) {
  nlohmann::json f = nlohmann::json::object();
  for (int i = from; i <= to; ++i) f["text" + std::to_string(i)] = "T" + std::to_string(i);
  return f;
}
// The cast is unchecked: it holds only for scenes made by Scene() with a type derived from
// StoryTimeline, whose first behaviour is the timeline.
StoryTimeline& Linea(Engine& e) { return static_cast<StoryTimeline&>(*e.Find("Linea")->behaviours()[0]); }

// Two sets of lines are followed here: T1 to T4 in the opening panel while the interface is
// hidden, then T5 to T8 in the tutorial panel with the interface back. Each Run adds to the time
// already played, so the checks fall at 1, 6, 17, 20 and 27 s.
TEST_F(StoryTimelinesTest, TheTutorialWalksThroughItsLinesAndGivesTheGameBack) {
  nlohmann::json f = TextFields(1, 8);
  f.update({{"canvasJuego", "Juego"}, {"panelTextoInicio", "PanelInicio"}, {"panelTextoTutorial", "PanelTutorial"},
            {"sombraCajaLoot", "Sombra"}});
  Build(Scene("GestorTextos", f, {"Juego", "PanelInicio", "PanelTutorial", "T1", "T5"},
              {"Sombra", "T2", "T3", "T4", "T6", "T7", "T8"}));
  Run(1);
  EXPECT_FALSE(Shown("Juego"));
  Run(5);  // 6 s
  EXPECT_TRUE(Shown("T2"));
  EXPECT_FALSE(Shown("T1"));
  Run(11);  // 17 s
  EXPECT_TRUE(Shown("Juego"));
  EXPECT_FALSE(Shown("PanelInicio"));
  // The scene is flat, with no text placed under a panel, so T4 still reads as shown after
  // PanelInicio is hidden. In this fixture a closed panel says nothing about its lines.
  EXPECT_TRUE(Shown("T4")) << "the last opening line stays in its closed panel";
  Run(3);  // 20 s
  EXPECT_TRUE(Shown("T7"));
  EXPECT_FALSE(Shown("T5"));
  Run(7);  // 27 s
  EXPECT_FALSE(Shown("PanelTutorial") || Shown("T8"));
  EXPECT_TRUE(Shown("Juego"));
  ExpectEveryWindowHit(Linea(*engine));
}

TEST_F(StoryTimelinesTest, APauseDuringTheOpeningGivesTheInterfaceBack) {
  // Dying while the opening lines hide the interface: the death screen (part of the interface)
  // pauses the game, so no step would ever show it.
  nlohmann::json f = TextFields(1, 8);
  f.update({{"canvasJuego", "Juego"}, {"panelTextoInicio", "PanelInicio"}, {"panelTextoTutorial", "PanelTutorial"}});
  Build(Scene("GestorTextos", f, {"Juego", "PanelInicio", "PanelTutorial", "T1", "T5"}, {"T2", "T3", "T4", "T6", "T7", "T8"}));
  Run(6);
  ASSERT_FALSE(Shown("Juego"));
  engine->timeScale = 0.0f;
  // With the time scale at zero this frame advances no game time, so the interface can only come
  // back through work the timeline does outside its physics steps.
  engine->Frame(0.02f);
  EXPECT_TRUE(Shown("Juego"));
  EXPECT_FALSE(Shown("PanelInicio"));
  engine->timeScale = 1.0f;
  Run(5);  // the tutorial lines go on from where the opening would have ended
  EXPECT_TRUE(Shown("Juego"));
  // Only 11 s of game time have been played, while a whole opening is still on T2 at 6 s and gives
  // the interface back by 17 s. T7 being up shows that the pause moved the timeline ahead instead
  // of merely uncovering the interface.
  EXPECT_TRUE(Shown("T7"));
}

TEST_F(StoryTimelinesTest, TheOpeningCanBeSkippedOnceItWasSeenToItsEnd) {
  nlohmann::json f = TextFields(1, 8);
  f.update({{"canvasJuego", "Juego"}, {"panelTextoInicio", "PanelInicio"}, {"botonSaltar", "Saltar"}});
  const std::vector<std::string> shown = {"Juego", "PanelInicio", "T1", "T5"},
                                 hidden = {"Saltar", "T2", "T3", "T4", "T6", "T7", "T8"};
  Build(Scene("GestorTextos", f, shown, hidden));
  Run(1);
  EXPECT_FALSE(Shown("Saltar")) << "the first time the lines play whole";
  Run(16);  // 17 s
  EXPECT_EQ(store().GetInt(keys::kIntroVista), 1) << "seen to the end";

  // Build stores the flag before it loads the objects, so the timeline already finds it when it
  // starts. Setting it after Build could come too late for the button to appear.
  Build(Scene("GestorTextos", f, shown, hidden), 0.02f, {{keys::kIntroVista, 1}});
  Run(1);
  ASSERT_TRUE(Shown("Saltar"));
  // The skip is called by its name on the object, not as a C++ method, so renaming the operation
  // makes this assertion fail.
  ASSERT_TRUE(engine->CallOperation(*engine->Find("Linea"), "SaltarIntro"));
  EXPECT_FALSE(Shown("PanelInicio"));
  EXPECT_TRUE(Shown("Juego"));
  Run(3);  // the tutorial lines follow as after a whole opening
  EXPECT_TRUE(Shown("T7"));
}

TEST_F(StoryTimelinesTest, TheLootBoxHighlightBlinksAllAlong) {
  Build(Scene("GestorTextos", {{"sombraCajaLoot", "Sombra"}}, {}, {"Sombra"}));
  int onSteps = 0, changes = 0;
  bool last = false;
  for (int i = 0; i < 50 * 40; ++i) {  // 40 s, well past the tutorial's last window
    // Exactly one physics step, so the loop sees every change of the highlight: 50 steps a second
    // for 40 s make 2000 samples.
    Run(0.02f);
    const bool on = Shown("Sombra");
    onSteps += on;
    changes += on != last;
    last = on;
  }
  EXPECT_NEAR(onSteps, 1000, 30) << "on half the time";
  // A blink is one change to on and one to off, so 40 blinks in 40 s give 80 changes; the margin
  // allows for one cut off at either end.
  EXPECT_NEAR(changes, 80, 2) << "one blink a second";
}

TEST_F(StoryTimelinesTest, TheHouseFirstVisitThenTheRadioCall) {
  nlohmann::json f = TextFields(1, 15);
  f.update({{"canvasExplicacion", "Panel"}, {"imagenWalkie", "Radio"}, {"CaraPersonaje", "Cara"}});
  std::vector<std::string> hidden = Texts(1, 15);
  for (const char* n : {"Panel", "Radio", "Cara"}) hidden.push_back(n);

  // The stored sequence selects what the house plays: with nothing stored, lines T1 to T3 run and
  // it becomes 1; with 2 stored, the radio call runs from T4 to T15.
  Build(Scene("GestorTextosCasa", f, {}, hidden));  // no "secuencia" stored: the first visit
  Run(1);
  EXPECT_TRUE(Shown("Panel") && Shown("T1"));
  Run(16);
  EXPECT_FALSE(Shown("Panel"));
  EXPECT_EQ(store().GetInt(keys::kSecuencia), 1);
  EXPECT_FALSE(Shown("Radio") || Shown("T4"));
  ExpectEveryWindowHit(Linea(*engine));

  // Radio picture and face take turns with the lines; the last line stays when the panel closes.
  const std::vector<std::pair<float, bool>> radioAt = {{5, true},  {10, false}, {15, true}, {20, false},
                                                       {26, true}, {32, true},  {36, false}, {42, true},
                                                       {47, true}, {52, false}, {57, true}};
  Build(Scene("GestorTextosCasa", f, {}, hidden), 0.02f, {{keys::kSecuencia, 2}});
  float t = 0;
  for (auto [at, radio] : radioAt) {
    // The table holds times from the start of the call, while Run takes a duration, so only the
    // difference is played: from the check at 20 s to the one at 26 s that is 6 s.
    Run(at - t);
    t = at;
    SCOPED_TRACE(at);
    EXPECT_TRUE(Shown("Panel"));
    EXPECT_EQ(Shown("Radio"), radio);
    EXPECT_EQ(Shown("Cara"), !radio);
  }
  Run(61 - t);
  EXPECT_FALSE(Shown("Panel") || Shown("Radio") || Shown("Cara") || Shown("T14"));
  EXPECT_TRUE(Shown("T15"));
  int linesShown = 0;
  for (const auto& n : Texts(4, 14)) linesShown += Shown(n);
  EXPECT_EQ(linesShown, 0) << "each line was hidden when the next came";
  ExpectEveryWindowHit(Linea(*engine));
}

TEST_F(StoryTimelinesTest, TheHousePlaysNothingForOtherSequenceValues) {
  nlohmann::json f = TextFields(1, 15);
  f.update({{"canvasExplicacion", "Panel"}, {"imagenWalkie", "Radio"}});
  // 0 and 2 are left out because those are the values that play something. The 62 s run outlasts
  // the whole radio call, so a line starting late would have had its time too.
  for (int s : {1, 3, -1}) {
    SCOPED_TRACE(s);
    std::vector<std::string> hidden = Texts(1, 15);
    hidden.insert(hidden.end(), {"Panel", "Radio"});
    Build(Scene("GestorTextosCasa", f, {}, hidden), 0.02f, {{keys::kSecuencia, s}});
    Run(62);
    EXPECT_FALSE(Shown("Panel") || Shown("Radio"));
    EXPECT_EQ(store().GetInt(keys::kSecuencia), s);
  }
}

TEST_F(StoryTimelinesTest, TheWorldMapExplainsItselfOnceAfterTheHouseIntroduction) {
  nlohmann::json f = TextFields(1, 3);
  f["canvasExplicacion"] = "Panel";
  for (int s : {0, 1, 2}) {
    SCOPED_TRACE(s);
    Build(Scene("GestorTextosMapaGeneral", f, {}, {"Panel", "T1", "T2", "T3"}), 0.02f, {{keys::kSecuencia, s}});
    Run(0.5f);
    EXPECT_EQ(Shown("Panel") && Shown("T1"), s == 1);
    Run(6);
    EXPECT_FALSE(Shown("Panel") || Shown("T1"));
    // This links the two house scenes: the first visit leaves 1, the map's explanation turns 1
    // into 2, and 2 is what the radio call needs. Any other value must come through unchanged.
    EXPECT_EQ(store().GetInt(keys::kSecuencia), s == 1 ? 2 : s);
    // The helper also fails on an empty list of windows, so it is applied only to the value for
    // which the timeline plays.
    if (s == 1) ExpectEveryWindowHit(Linea(*engine));
  }
}

TEST_F(StoryTimelinesTest, AfterTheBossTheStoryEndsOnTheClosingScreen) {
  nlohmann::json f = TextFields(1, 3);
  f.update({{"canvasGeneral", "Interfaz"}, {"canvasExplicacion", "Panel"}, {"escenaTrabajandoenActualizacion", "Fin"}});
  Build(Scene("GestorTextosDespuesBossSuper", f, {"Interfaz"}, {"Panel", "Fin", "T1", "T2", "T3"}));
  Run(1);
  EXPECT_FALSE(Shown("Interfaz"));
  EXPECT_TRUE(Shown("Panel") && Shown("T1"));
  // The checks fall at 1, 17 and 22 s: the first line, the last line, and then the closing screen
  // in its place.
  Run(16);
  EXPECT_TRUE(Shown("T3"));
  EXPECT_FALSE(Shown("T1") || Shown("T2"));
  Run(5);
  EXPECT_TRUE(Shown("Fin"));
  EXPECT_FALSE(Shown("T3"));
  EXPECT_EQ(static_cast<GestorTextosDespuesBossSuper&>(Linea(*engine)).sequence, 1);
  ExpectEveryWindowHit(Linea(*engine));
}

TEST_F(StoryTimelinesTest, TheSecondVisitOpensWithTheWomanAndThenTheDoor) {
  nlohmann::json f = TextFields(1, 4);
  f.update({{"canvasHistoria", "Panel"}, {"caraCris", "Cara"}, {"textoInicio", "Inicio"}, {"textoFinal", "Final"},
            {"aperturaPuerta", "Puerta"}});
  Build(Scene("TextosSuper2Inicio", f, {"Final"}, {"Panel", "Cara", "Inicio", "Puerta", "T1", "T2", "T3", "T4"}));
  Run(3);
  EXPECT_FALSE(Shown("Panel")) << "waits for the survivor to walk out of its area";
  auto& linea = static_cast<TextosSuper2Inicio&>(Linea(*engine));
  // Leaving the area starts this timeline, whereas the woman in the first visit starts on
  // entering. The 3 s spent waiting do not count: T1 is up 0.3 s after the survivor leaves.
  linea.OnTriggerLeave(Obj("Survivor"));
  Run(0.3f);
  EXPECT_TRUE(Shown("Panel") && Shown("Cara") && Shown("Inicio") && Shown("T1"));
  EXPECT_FALSE(Shown("Final"));
  Run(16);
  EXPECT_TRUE(Shown("T4"));
  Run(5);
  EXPECT_FALSE(Shown("Panel") || Shown("Cara") || Shown("T4"));
  EXPECT_TRUE(Shown("Puerta"));
  EXPECT_TRUE(linea.running) << "it stays active";
  ExpectEveryWindowHit(linea);
}

TEST_F(StoryTimelinesTest, ArrowsBlinkOneSecondOnOneOff) {
  Build({{{"name", "Flecha"},
          {"behaviours", {{{"type", "SpriteRenderer"}, {"sprite", "UI/Flecha"}}, {{"type", "ParpadeoFlechas"}}}}}});
  // The blink is read from the sprite's enabled flag, not from Shown, so the object itself may
  // stay active throughout. The sprite is listed first in the scene, hence index 0; the pointer
  // belongs to the engine and is good only until the next Build or TearDown.
  auto* sprite = engine->Find("Flecha")->behaviours()[0].get();
  std::vector<bool> seen;
  for (int s = 0; s < 6; ++s) {
    // Sampling at 0.5 s, 1.5 s and so on reads the middle of each one-second phase, so a step or
    // two of offset at the changes cannot flip a result.
    Run(0.5f);
    seen.push_back(sprite->enabled());
    Run(0.5f);
  }
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false, true, false}));
}

}  // namespace
}  // namespace rf::test
