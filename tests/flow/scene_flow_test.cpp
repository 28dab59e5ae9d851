// Scene flow: the milestones of a game, level ends, the return-home controls, scene changes with
// their save, and names that are not scenes of the game.
#include <algorithm>

#include "flow/cambiar_escena.h"
#include "flow/flow_link.h"
#include "flow/flow_fixture.h"

namespace rf::test {
namespace {

using SceneFlowTest = FlowFixture;

// Plays from the menu to the house. Starting values are checked first, then changed in the live
// objects, so the later store checks can only pass if the level's end copied them: money goes from
// 125 to 300 and the 9 mm rounds from 400 to 350.
TEST_F(SceneFlowTest, NewGameThenTheFirstLevelClearedLeadsHomeWithItsProgress) {
  StartMenu();
  ASSERT_TRUE(Press("BotonNuevaPartida"));
  ASSERT_TRUE(Press("BotonDificultadNormal"));
  Settle();
  ASSERT_EQ(engine->activeSceneName(), "SampleScene");
  EXPECT_EQ(gui()->faseActual, kSceneFirstLevel);
  EXPECT_EQ(Int(keys::kDinero), 125);
  EXPECT_EQ(Int(keys::kBalas9), 400);
  EXPECT_EQ(Int(keys::kPartidaBorrada), 1);
  EXPECT_EQ(Int(keys::kTutorial), 0);

  gun()->municion9 = 350;
  gun()->municionMisil = 4;
  inv()->dinero = 300;
  player()->maxVidaPlayer = 120;
  player()->vidaPlayer = 61;
  // The level's end is reached by setting the enemy counter to zero; the next step has to notice
  // it, save, and ask for the house.
  gui()->hud.numEnemysInt = 0;  // the last zombie dies
  Step();
  EXPECT_EQ(Int(keys::kTutorial), 1);
  EXPECT_EQ(Int(keys::kFase1), 1);
  EXPECT_EQ(Int(keys::kBalas9), 350);
  EXPECT_EQ(Int(keys::kBalasMisil), 4);
  EXPECT_EQ(Int(keys::kDinero), 300);
  EXPECT_FLOAT_EQ(store().GetFloat(keys::kMaxVidaPlayer), 120.0f);
  EXPECT_FLOAT_EQ(store().GetFloat(keys::kVidaPlayer), 61.0f);
  // Checked before Settle, so the scene to play is recorded when the change is asked for, not when
  // the house has finished loading.
  EXPECT_EQ(Int(keys::kFaseAJugar), kSceneHouse);
  EXPECT_TRUE(store().HasKey(keys::kInventory));
  EXPECT_EQ(adverts.shown, 1);
  EXPECT_FALSE(Shown("PanelInformacionFinalFaseSuper"));
  Settle();
  EXPECT_EQ(engine->activeSceneName(), "Casa2");
  EXPECT_EQ(gui()->faseActual, kSceneHouse);
  // The house has to start with the saved 61 and not refill the life.
  EXPECT_FLOAT_EQ(player()->vidaPlayer, 61.0f);
  // The same zero that ended the first level must do nothing here, even over five steps.
  gui()->hud.numEnemysInt = 0;  // the house never ends
  Step(5);
  EXPECT_EQ(gui()->finalFaseHandled(), 0);
}

// One way home from a level: the flags listed are the ones compared after the control is pressed,
// and a flag left out of a row is not checked.
struct HomeCase {
  int scene;
  int task;                                  // "VariableFase" when the control is pressed
  std::vector<std::pair<const char*, int>> flags;  // expected afterwards
};

// Each level is left twice, with its task done and not done. The road with task 1 sets kFase3 and
// leaves kFase2 at 0; the school with task 1 sets kFase5 and also moves kFase2 to 2. Progress such
// as rounds and money is saved in both cases.
TEST_F(SceneFlowTest, ReturnHomeRecordsTheLevelOnlyWithItsTaskDone) {
  const HomeCase cases[] = {
      {kSceneSupermarket, 1, {{keys::kFase2, 1}, {keys::kFase3, 0}}},
      {kSceneSupermarket, 0, {{keys::kFase2, 0}}},
      {kSceneRoad, 1, {{keys::kFase3, 1}, {keys::kFase2, 0}}},
      {kSceneRoad, 0, {{keys::kFase3, 0}}},
      {kSceneHousingEstate, 1, {{keys::kFase4, 1}}},
      {kSceneHousingEstate, 0, {{keys::kFase4, 0}}},
      {kSceneSchool, 1, {{keys::kFase5, 1}, {keys::kFase2, 2}}},
      {kSceneSchool, 0, {{keys::kFase5, 0}, {keys::kFase2, 0}}},
  };
  for (const HomeCase& c : cases) {
    SCOPED_TRACE("scene " + std::to_string(c.scene) + " task " + std::to_string(c.task));
    // Milestones persist in the store, so without this a flag set by one row would still be there
    // in the next, and the rows expecting 0 would fail.
    store().DeleteAll();
    store().SetInt(keys::kPartidaBorrada, 1);
    Enter(c.scene);
    store().SetInt(keys::kVariableFase, c.task);
    gun()->municion7 = 222;
    inv()->dinero = 640;
    ASSERT_TRUE(Press("BotonVolverACasa"));
    // With the task not done the way home asks first.
    if (c.task == 0) {
      ASSERT_TRUE(Press("BotonConfirmarVueltaCasa"));
    }
    // These checks come before Settle, so they show what the press itself saved rather than
    // anything the house does on loading.
    for (auto [key, value] : c.flags) EXPECT_EQ(Int(key), value) << key;
    EXPECT_EQ(Int(keys::kBalas7), 222) << "progress save";
    EXPECT_EQ(Int(keys::kDinero), 640) << "progress save";
    // The task mark is used up by going home: a 1 goes back to 0, so it cannot count for the next
    // level.
    EXPECT_EQ(Int(keys::kVariableFase), 0);
    EXPECT_EQ(Int(keys::kFaseAJugar), kSceneHouse);
    Settle();
    EXPECT_EQ(engine->activeSceneName(), "Casa2");
  }
}

// What follows when the last zombie of a level dies. A null panel goes with zero steps, and the
// test then skips the panel checks.
struct EndCase {
  int scene;
  const char* panel;  // shown when the last zombie dies, or null
  int panelSteps;     // physics steps the panel stays
  const char* after;  // the scene once the panel has gone
};

// Most levels stay loaded after their panel has gone, and the player leaves by the return control.
// The supermarket boss is the exception, as its end leads on to the final supermarket scene.
TEST_F(SceneFlowTest, LevelEndsByScene) {
  const EndCase cases[] = {
      {kSceneSupermarket, "PanelInformacionFinalFaseSuper", 200, "Supermercado_2"},
      {kSceneRoad, "PanelInformacionFinalFaseCarretera", 200, "Carretera_3"},
      {kSceneHousingEstate, "PanelInformacionFinalFaseUrbanizacion", 200, "Urbanizacion_4"},
      {kSceneSchool, "PanelInformacionFinalFaseColegio", 200, "Colegio_5"},
      {kSceneSupermarketBoss, "PanelInformacionFinalFaseSuperv2Boss", 350, "Supermercado_2v3"},
      {kSceneSupermarketFinal, nullptr, 0, "Supermercado_2v3"},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE("scene " + std::to_string(c.scene));
    store().DeleteAll();
    Enter(c.scene);
    gui()->hud.numEnemysInt = 0;
    Step();
    EXPECT_EQ(gui()->finalFaseHandled(), 1);
    EXPECT_FALSE(gui()->levelEnd.activado);
    // Only the final supermarket scene records a milestone when its enemies run out, setting
    // kFase2 to 3. The other rows must leave it at 0, because their milestone is written on the
    // way home.
    EXPECT_EQ(Int(keys::kFase2), c.scene == kSceneSupermarketFinal ? 3 : 0);
    EXPECT_EQ(Int(keys::kFase1), 0);
    if (c.panel) {
      EXPECT_TRUE(Shown(c.panel));
      // Brackets the panel's time from both sides. For 200 steps, one step has already run, so the
      // panel is checked as shown after 196 and as gone after 206.
      Step(c.panelSteps - 5);
      EXPECT_TRUE(Shown(c.panel)) << "still up just before its time";
      Step(10);
      // The boss panel's end starts a scene change, so its disappearance is not checked here; the
      // scene reached below is checked instead.
      if (c.scene != kSceneSupermarketBoss) {
        EXPECT_FALSE(Shown(c.panel));
      }
    }
    Settle();
    EXPECT_EQ(engine->activeSceneName(), c.after);
    if (c.scene == kSceneSupermarketBoss) {
      EXPECT_EQ(Int(keys::kFaseAJugar), kSceneSupermarketFinal);
    }
    Step(5);
    // Ending a level on the spot shows no advert, while the first level's end, which goes home,
    // shows one.
    EXPECT_EQ(adverts.shown, 0);
  }
}

// The number is judged after the save: life, inventory and the cleared task mark are written, time
// runs again, and only then does the change come to nothing, with the scene to play still the
// road.
TEST_F(SceneFlowTest, AnUnknownSceneNumberStillSavesButLoadsNothing) {
  Enter(kSceneRoad);
  Step();
  player()->vidaPlayer = 42;
  store().SetInt(keys::kVariableFase, 1);
  // Time is stopped first so that its return to 1 is seen to come from the call.
  engine->timeScale = 0;
  gui()->GestorEscenas(8);
  EXPECT_TRUE(store().HasKey(keys::kInventory));
  EXPECT_FLOAT_EQ(store().GetFloat(keys::kVidaPlayer), 42.0f);
  EXPECT_EQ(Int(keys::kVariableFase), 0);
  EXPECT_EQ(engine->timeScale, 1.0f);
  EXPECT_EQ(Int(keys::kFaseAJugar), kSceneRoad);
  EXPECT_FALSE(Loading());
  Settle();
  EXPECT_EQ(engine->activeSceneName(), "Carretera_3");
}

TEST_F(SceneFlowTest, GoingHomeWithoutAnAdvertControllerStillGoesHome) {
  // With no controller to call, the change of scene must not wait for an advert.
  ads::SetInterstitialInstance(nullptr);
  Enter(kSceneSupermarket);
  gui()->GestorEscenas(kSceneHouse);
  Settle();
  EXPECT_EQ(engine->activeSceneName(), "Casa2");
  EXPECT_EQ(adverts.shown, 0);
}

TEST_F(SceneFlowTest, NamesThatAreNotScenesOfTheGameAreRefusedAndLogged) {
  StartMenu();
  // Names must match exactly: Casa2 is a scene of the game, but the same name with a path or an
  // extension is refused.
  for (const char* name : {"../scenes/Casa2", "Escena1", "Casa2.json", ""}) {
    log.clear();
    EXPECT_FALSE(flow::LoadScene(*engine, name)) << name;
    EXPECT_FALSE(Loading()) << name;
    // Exactly one line per refusal; the log is cleared on each pass so that earlier lines cannot
    // satisfy the check.
    ASSERT_EQ(log.size(), 1u) << name;
    EXPECT_NE(log[0].find("not a scene of the game"), std::string::npos) << log[0];
  }
  // A scene of the table that this build lacks: refused too, and "FaseAJugar" stays.
  std::filesystem::remove(assets.root / "scenes/Colegio_5.json");
  Enter(kSceneHouse);
  log.clear();
  // The number is known but its file is gone, so the refusal must come before the scene to play is
  // overwritten, or the store would point at a scene that cannot be opened.
  gui()->GestorEscenas(kSceneSchool);
  EXPECT_EQ(Int(keys::kFaseAJugar), kSceneHouse);
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("missing from this build"), std::string::npos) << log.back();
}

// Two refusals at different moments: Escena2 is accepted when the behaviour is read and refused by
// the scene flow on the press, while Escena3 already makes the scene fail to load, with the field
// named in the error.
TEST_F(SceneFlowTest, ThePointerLoaderPassesItsNameToTheSceneFlow) {
  StartMenu();
  std::string err;
  nlohmann::json doc = nlohmann::json::parse(
      R"({"objects":[{"name":"Cartel","behaviours":[{"type":"CambiarEscena","cargarEscena":"Escena2"}]}]})");
  ASSERT_TRUE(engine->LoadSceneJson(doc, "Cartel", &err)) << err;
  log.clear();
  // The press counts as handled even though the scene it asks for is refused.
  EXPECT_TRUE(Press("Cartel"));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("'Escena2' is not a scene of the game"), std::string::npos) << log[0];
  // A refused name must leave the store untouched, with no progress save.
  EXPECT_TRUE(store().Dump().empty());

  doc["objects"][0]["behaviours"][0]["cargarEscena"] = "Escena3";
  EXPECT_FALSE(engine->LoadSceneJson(doc, "Cartel", &err));
  EXPECT_NE(err.find("cargarEscena"), std::string::npos) << err;
}

}  // namespace
}  // namespace rf::test
