// The start menu (continue, new game and its choice of difficulty, the panels) and the death screen (paid
// revival, going home), played from the shipped start scene and interface.
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "core/game_options.h"
#include "flow/flow_fixture.h"
#include "flow/flow_link.h"
#include "flow/gui_menu_inicio.h"
#include "platform/render/animator.h"
#include "support/run_game.h"
#include "support/temp_path.h"

namespace rf::test {
namespace {

using MenuTest = FlowFixture;

// Checks the stock a new game starts with. Language and sequence are tested with HasKey because
// they must be absent, which a reading of 0 would not prove.
void ExpectNewGame(SettingsStore& s) {
  EXPECT_EQ(s.GetInt(keys::kPartidaBorrada), 1);
  EXPECT_EQ(s.GetInt(keys::kTutorial), 0);
  EXPECT_EQ(s.GetInt(keys::kDinero), 125);
  EXPECT_EQ(s.GetInt(keys::kBalas9), 400);
  EXPECT_EQ(s.GetInt(keys::kBalas7), 600);
  EXPECT_EQ(s.GetInt(keys::kBalas5), 500);
  EXPECT_EQ(s.GetInt(keys::kBalas50), 30);
  EXPECT_EQ(s.GetInt(keys::kFase3), 0);
  EXPECT_EQ(s.GetInt(keys::kFaseAJugar), 0);
  EXPECT_FALSE(s.HasKey(keys::kLanguage));
  EXPECT_FALSE(s.HasKey(keys::kSecuencia));
}

// One stored state and where continue leads from it. The last field is what the menu reports for
// the deletion flag right after the press: 0 on a fresh installation, although the store holds 1
// once the new game has begun.
struct ContinueCase {
  const char* what;
  std::vector<std::pair<const char*, int>> stored;
  const char* scene;  // where continue leads
  int partidaBorradaLeida;
};

TEST_F(MenuTest, ContinueEntersTheHouseOnlyWithAFinishedFirstLevelOfThisVersion) {
  const ContinueCase cases[] = {
      {"fresh installation", {}, "SampleScene", 0},
      {"first level never finished", {{keys::kPartidaBorrada, 1}, {keys::kTutorial, 0}, {keys::kDinero, 777}},
       "SampleScene", 1},
      {"a store of an earlier version that holds no game", {{keys::kDinero, 5000}, {keys::kLanguage, 3}},
       "SampleScene", 0},
      {"a game", {{keys::kPartidaBorrada, 1}, {keys::kTutorial, 1}, {keys::kDinero, 777}, {keys::kFase3, 1}},
       "Casa2", 1},
      // A store that holds progress is a saved game, whatever mark it lost (or never had).
      {"a game without its \"PartidaBorrada\"", {{keys::kTutorial, 1}, {keys::kDinero, 777}, {keys::kFase3, 1}},
       "Casa2", 0},
      {"a game without its \"Tutorial\"", {{keys::kPartidaBorrada, 1}, {keys::kFase1, 1}, {keys::kDinero, 777}, {keys::kFase3, 1}},
       "Casa2", 1},
      {"a game whose \"Tutorial\" key lost a bit of its name",
       {{keys::kPartidaBorrada, 1}, {"Tutorjal", 1}, {keys::kFase1, 1}, {keys::kDinero, 777}, {keys::kFase3, 1}},
       "Casa2", 1},
      {"a game with neither mark", {{keys::kFaseAJugar, 1}, {keys::kDinero, 777}, {keys::kFase3, 1}}, "Casa2", 0},
  };
  for (const ContinueCase& c : cases) {
    SCOPED_TRACE(c.what);
    store().DeleteAll();
    for (auto [key, value] : c.stored) store().SetInt(key, value);
    StartMenu();
    GUIMenuInicio* menu = GUIMenuInicio::sharedInstance.get();
    ASSERT_TRUE(Press("BotonContinuar"));
    EXPECT_EQ(menu->borrarPartidaPostActualizacion(), c.partidaBorradaLeida);
    Settle();
    EXPECT_EQ(engine->activeSceneName(), c.scene);
    if (std::string(c.scene) == "Casa2") {
      EXPECT_EQ(Int(keys::kFaseAJugar), 1);
      EXPECT_EQ(Int(keys::kFase1), 1);
      EXPECT_EQ(Int(keys::kFase3), 1) << "other progress kept";
      EXPECT_EQ(Int(keys::kDinero), 777);
      EXPECT_EQ(gui()->faseActual, kSceneHouse);
    } else {
      ExpectNewGame(store());
      EXPECT_EQ(inv()->dinero, 125);
    }
  }
}

// New game opens the choice of difficulty, warning that a saved game goes only when there is one;
// cancel leaves everything as it was; a choice is stored as the player's option and kept by the new
// game, with the options chosen before; Normal over a store without options writes none.
TEST_F(MenuTest, NewGameAsksTheDifficultyAndWarnsOnlyWhenAGameExists) {
  StartMenu();
  ASSERT_TRUE(Press("BotonNuevaPartida"));
  EXPECT_TRUE(Shown("PanelNuevaPartida"));
  EXPECT_FALSE(Shown("TextoSeguro")) << "no game to lose";
  ASSERT_TRUE(Press("BotonDificultadNormal"));
  Settle();
  EXPECT_EQ(engine->activeSceneName(), "SampleScene");
  ExpectNewGame(store());
  for (const char* k : option_keys::kAll) EXPECT_FALSE(store().HasKey(k)) << k;

  struct Case {
    const char* button;
    Difficulty difficulty;
  };
  for (const Case& c : {Case{"BotonDificultadFacil", Difficulty::kFacil}, Case{"BotonDificultadDificil", Difficulty::kDificil},
                        Case{"BotonDificultadNormal", Difficulty::kNormal}}) {
    SCOPED_TRACE(c.button);
    store().DeleteAll();
    store().SetInt(keys::kPartidaBorrada, 1);
    store().SetInt(keys::kTutorial, 1);
    store().SetInt(keys::kDinero, 777);
    GameOptions chosen;
    chosen.musicVolume = 0.2f;
    chosen.difficulty = Difficulty::kDificil;
    SaveOptions(store(), chosen);
    StartMenu();
    ASSERT_TRUE(Press("BotonNuevaPartida"));
    EXPECT_TRUE(Shown("PanelNuevaPartida"));
    EXPECT_TRUE(Shown("TextoSeguro")) << "a game would be lost";
    Settle();
    EXPECT_EQ(Int(keys::kDinero), 777) << "untouched until a difficulty is chosen";
    ASSERT_TRUE(Press("BotonCancelarNuevaPartida"));
    EXPECT_FALSE(Shown("PanelNuevaPartida"));
    EXPECT_EQ(Int(keys::kTutorial), 1);

    ASSERT_TRUE(Press("BotonNuevaPartida"));
    ASSERT_TRUE(Press(c.button));
    Settle();
    EXPECT_EQ(engine->activeSceneName(), "SampleScene");
    ExpectNewGame(store());
    const GameOptions kept = LoadOptions(store());
    EXPECT_EQ(kept.difficulty, c.difficulty);
    EXPECT_FLOAT_EQ(kept.musicVolume, 0.2f) << "the other options stay too";
  }
}

// A new game over a saved game, even one that lost its "Tutorial" mark, is asked for first, and the
// game it replaces is copied aside before the store is cleared; a store with no game is not copied.
TEST_F(MenuTest, ANewGameOverASavedGameKeepsACopyOfItFirst) {
  const std::string path = TempPath("menu_new_game.db");
  for (const char* side : {"", ".backup-1", ".backup-2"}) std::filesystem::remove(path + side);
  std::unique_ptr<SettingsStore> file = SettingsStore::Open(path, nullptr);
  ASSERT_NE(file, nullptr);
  EngineDef def;
  def.assetsDir = assets.root.string();
  def.store = file.get();
  engine = std::make_unique<Engine>(def);
  store().SetInt(keys::kPartidaBorrada, 1);
  store().SetInt(keys::kFase1, 1);
  store().SetInt(keys::kDinero, 1550);
  store().SetString(keys::kInventory, "[]");
  StartMenu();
  ASSERT_TRUE(Press("BotonNuevaPartida"));
  EXPECT_TRUE(Shown("TextoSeguro")) << "a game exists";
  ASSERT_TRUE(Press("BotonDificultadNormal"));
  Settle();
  ExpectNewGame(store());
  {
    std::unique_ptr<SettingsStore> kept = SettingsStore::Open(path + ".backup-1", nullptr);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetInt(keys::kDinero), 1550);
    EXPECT_EQ(kept->GetString(keys::kInventory), "[]");
  }
  // The new game holds no progress yet: starting another one copies nothing.
  flow::StartNewGame(*engine);
  Settle();
  EXPECT_FALSE(std::filesystem::exists(path + ".backup-2"));
  engine.reset();
}

TEST_F(MenuTest, OptionsAndLanguagePanelsOpenAndClose) {
  StartMenu();
  EXPECT_FALSE(Shown("PanelOpciones"));
  ASSERT_TRUE(Press("BotonOpciones"));
  EXPECT_TRUE(Shown("PanelOpciones"));
  ASSERT_TRUE(Press("BotonOpcionesIdioma"));
  EXPECT_TRUE(Shown("PanelIdioma"));
  ASSERT_TRUE(Press("BotonCerrarIdioma"));
  EXPECT_FALSE(Shown("PanelIdioma"));
  ASSERT_TRUE(Press("BotonCerrarOpciones"));
  EXPECT_FALSE(Shown("PanelOpciones"));
  // The language panel has two ways in, from the options and directly from the menu.
  ASSERT_TRUE(Press("BotonIdioma"));
  EXPECT_TRUE(Shown("PanelIdioma"));
  // This test stores nothing itself, so any key found here would come from the panels.
  EXPECT_TRUE(store().Dump().empty()) << "the panels write nothing";
}

TEST_F(MenuTest, TheAppStartsInTheStartMenuAndAFreshContinueStartsANewGame) {
  const std::string dir = (assets.root / "run").string();
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/script.json") << R"({"events":[{"at":3,"press":"BotonContinuar"},{"at":20}]})";
  ASSERT_EQ(test::RunGame("--headless --seed 1 --save " + dir + "/store.db --script " + dir +
                              "/script.json --dump-store --dump-state > " + dir + "/out.json 2>" + dir + "/err.txt",
                          test::ErrorOutput::kAsGiven)
                .status,
            0);
  std::ifstream in(dir + "/out.json");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Two documents: the store, then the scene.
  const size_t split = text.find("\n}\n") + 3;
  auto dumped = nlohmann::json::parse(text.substr(0, split));
  auto state = nlohmann::json::parse(text.substr(split));
  EXPECT_EQ(dumped["PartidaBorrada"], 1);
  EXPECT_EQ(dumped["Dinero"], 125);
  EXPECT_EQ(dumped["Balas9"], 400);
  EXPECT_EQ(dumped["Tutorial"], 0);
  // The press reached the start menu, so it was the first scene; continue then went into the first
  // level when the build has one, else the menu stays.
  const std::string scene = state.value("scene", "");
  EXPECT_EQ(scene, std::filesystem::exists(std::string(REFUGIO_SOURCE_DIR) + "/assets/scenes/SampleScene.json")
                       ? "SampleScene"
                       : "MenuInicio");
}

using DeathTest = FlowFixture;

/// Enters `scene` with `money` stored and lets the survivor die once: the death screen is up.
void DieIn(DeathTest& t, int scene, int money) {
  // Stored before entering, so the level's inventory starts out with this money.
  t.store().SetInt(keys::kPartidaBorrada, 1);
  t.store().SetInt(keys::kTutorial, 1);
  t.store().SetInt(keys::kDinero, money);
  t.Enter(scene);
  t.player()->maxVidaPlayer = 100;
  // A life below zero, so the tests can also see it brought up to exactly 0 by the death.
  t.player()->vidaPlayer = -3;
  // The survivor's death is noticed during a frame, not when the field is written.
  t.Step();
  ASSERT_TRUE(t.Shown("PantallaMuerte"));
  ASSERT_EQ(t.engine->timeScale, 0.0f);
}

// The price is 1000, so 1000 - 1000 leaves 0 in the store, in the inventory and in the text on
// screen; all three must agree.
TEST_F(DeathTest, ExactlyTheRevivalPriceRevivesAndLeavesNothing) {
  DieIn(*this, kSceneRoad, 1000);
  ASSERT_TRUE(Press("BotonPagarRevivir"));
  EXPECT_EQ(Int(keys::kDinero), 0);
  EXPECT_EQ(inv()->dinero, 0);
  EXPECT_EQ(inv()->dineroText->text, "0");
  EXPECT_FALSE(Shown("PantallaMuerte"));
  // Revival restores the maximum of 100 that DieIn set.
  EXPECT_FLOAT_EQ(player()->vidaPlayer, 100.0f);
  EXPECT_TRUE(player()->revivido);
  EXPECT_FALSE(player()->anim->GetBool("Morir"));
  EXPECT_EQ(engine->timeScale, 1.0f);
  // Extra frames show that the revival holds and that no scene change was left waiting.
  Step(10);
  EXPECT_EQ(engine->activeSceneName(), "Carretera_3");
}

TEST_F(DeathTest, OneShortOfThePriceOnlyOpensTheNotEnoughMoneyPanel) {
  DieIn(*this, kSceneRoad, 999);
  ASSERT_TRUE(Press("BotonPagarRevivir"));
  EXPECT_TRUE(Shown("PanelDineroInsuficiente"));
  EXPECT_TRUE(Shown("PantallaMuerte"));
  EXPECT_EQ(Int(keys::kDinero), 999);
  // DieIn wrote -3; the death has raised it to 0, and the refused payment must not heal.
  EXPECT_FLOAT_EQ(player()->vidaPlayer, 0.0f);
  EXPECT_FALSE(player()->revivido);
  EXPECT_EQ(engine->timeScale, 0.0f);
  ASSERT_TRUE(Press("BotonCerrarDineroInsuficiente"));
  EXPECT_FALSE(Shown("PanelDineroInsuficiente"));
  // Closing the smaller panel returns to the death screen, so the survivor can still choose
  // another way out.
  EXPECT_TRUE(Shown("PantallaMuerte"));
  ASSERT_TRUE(Press("BotonVideoMuerte"));  // no advert yet: nothing happens
  EXPECT_TRUE(Shown("PantallaMuerte"));
  EXPECT_EQ(engine->timeScale, 0.0f);
}

TEST_F(DeathTest, GoingHomeFromALevelEmptiesTheInventoryAndKeepsTheLevelUndone) {
  DieIn(*this, kSceneRoad, 50);
  // Record 3 is something carried and record 45 lies in the house chest. Filling both shows that
  // only the carried part is lost.
  SlotInfo* carried = inv()->Record(3);
  carried->isEmpty = false;
  carried->itemId = 60;
  carried->amount = 4;
  SlotInfo* chest = inv()->Record(45);
  chest->isEmpty = false;
  chest->itemId = 60;
  chest->amount = 2;
  ASSERT_TRUE(Press("BotonIrACasa"));
  EXPECT_FALSE(Shown("PantallaMuerte"));
  EXPECT_EQ(Int(keys::kFaseAJugar), 1);
  EXPECT_EQ(Int(keys::kFase1), 1);
  // Dying on the road must not count as finishing it.
  EXPECT_EQ(Int(keys::kFase3), 0);
  // Life is stored as 0, yet the survivor stands in the house with 100 further down: a stored 0
  // must not bring in a dead survivor.
  EXPECT_FLOAT_EQ(store().GetFloat(keys::kVidaPlayer), 0.0f);
  EXPECT_EQ(engine->timeScale, 1.0f);
  EXPECT_FALSE(player()->revivido);
  EXPECT_TRUE(player()->anim->GetBool("EquipadoCorta"));
  EXPECT_EQ(adverts.shown, 1);
  Settle();
  ASSERT_EQ(engine->activeSceneName(), "Casa2");
  // The records are fetched again through inv(), because the pointers taken above belong to the
  // inventory of the scene that was left.
  EXPECT_TRUE(inv()->Record(3)->isEmpty) << "saved empty";
  EXPECT_FALSE(inv()->Record(45)->isEmpty) << "the house chest is kept";
  EXPECT_FLOAT_EQ(player()->vidaPlayer, 100.0f);
  // Unlike the paid revival, going home costs nothing.
  EXPECT_EQ(Int(keys::kDinero), 50);
}

// The go-home control says what it does before it is pressed: a new game in the first level.
TEST_F(DeathTest, TheGoHomeControlSaysWhenItStartsANewGame) {
  const std::pair<int, bool> cases[] = {{kSceneFirstLevel, true}, {kSceneRoad, false}, {kSceneSupermarket, false}};
  for (auto [scene, nuevaPartida] : cases) {
    SCOPED_TRACE(scene);
    DieIn(*this, scene, 0);
    GameObject* home = gui()->death.textoIrACasa.get();
    GameObject* fresh = gui()->death.textoNuevaPartida.get();
    ASSERT_TRUE(home && fresh);
    EXPECT_EQ(home->ActiveInHierarchy(), !nuevaPartida);
    EXPECT_EQ(fresh->ActiveInHierarchy(), nuevaPartida);
    EXPECT_EQ(fresh->Parent()->name, "BotonIrACasa");
  }
}

TEST_F(DeathTest, GoingHomeFromTheFirstLevelStartsANewGame) {
  DieIn(*this, kSceneFirstLevel, 5000);
  // Stored on purpose: ExpectNewGame requires this key to be gone, which proves that the new game
  // deletes it.
  store().SetInt(keys::kSecuencia, 2);
  ASSERT_TRUE(Press("BotonIrACasa"));
  Settle();
  EXPECT_EQ(engine->activeSceneName(), "SampleScene");
  ExpectNewGame(store());
  // Going home from the road shows one advert; the restart from the first level shows none.
  EXPECT_EQ(adverts.shown, 0);
  EXPECT_EQ(engine->timeScale, 1.0f);
  EXPECT_FALSE(Shown("PantallaMuerte"));
}

}  // namespace
}  // namespace rf::test
