// The pause menu and the settings panel in the shipped scenes: pausing stops game time (no zombie moves,
// no step or timer runs) and resuming gives it back; losing the focus pauses; the menu saves and goes
// to the start menu or quits; the settings panel rebinds with the next key and stores what it does.
#include <gtest/gtest.h>

#include <functional>

#include "core/game_options.h"
#include "core/engine_names.h"
#include "core/settings_keys.h"
#include "hud/menu_ajustes.h"
#include "i18n/i18n_link.h"
#include "hud/menu_pausa.h"
#include "platform/scene/engine.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui_system.h"
#include "player/joystick_player.h"

namespace rf {
namespace {

struct PauseFixture : ::testing::Test {
  Engine engine{GameEngineDef()};
  void SetUp() override {
    std::string err;
    // The road: its opening caption leaves the interface up (the first level hides it while its opening lines play).
    ASSERT_TRUE(engine.LoadSceneNow("Carretera_3", &err)) << err;
    engine.RunSeconds(0.5f);
  }
  MenuPausa& menu() { return *engine.Find("BotonPausa")->Get<MenuPausa>(); }
  std::vector<Vec2> ZombiePositions() {
    std::vector<Vec2> out;
    for (GameObject* z : engine.FindAllWithTag("Enemy")) out.push_back(z->Position());
    return out;
  }
};

TEST_F(PauseFixture, PausingStopsGameTimeAndResumingGivesItBack) {
  // The zombies of the road wander: let them get going.
  ASSERT_FALSE(engine.FindAllWithTag("Enemy").empty());
  ASSERT_TRUE(engine.Press("BotonPausa"));
  EXPECT_TRUE(menu().paused());
  EXPECT_EQ(engine.timeScale, 0.0f);
  EXPECT_NE(engine.Find("PanelPausa"), nullptr);
  const auto zombies = ZombiePositions();
  const double time = engine.time();
  const uint64_t steps = engine.fixedStepCount();
  const float health = JoystickPlayer::sharedInstance->vidaPlayer;
  engine.RunSeconds(3.0f);
  EXPECT_EQ(ZombiePositions(), zombies);
  EXPECT_EQ(engine.time(), time);
  EXPECT_EQ(engine.fixedStepCount(), steps);
  EXPECT_EQ(JoystickPlayer::sharedInstance->vidaPlayer, health);
  // The same control resumes.
  ASSERT_TRUE(engine.Press("BotonPausa"));
  EXPECT_FALSE(menu().paused());
  EXPECT_EQ(engine.timeScale, 1.0f);
  EXPECT_EQ(engine.Find("PanelPausa"), nullptr);
  engine.RunSeconds(1.0f);
  EXPECT_GT(engine.fixedStepCount(), steps);
  EXPECT_GT(engine.time(), time);
}

TEST_F(PauseFixture, LosingTheFocusPausesAndResumingKeepsAnOpenBackpackPaused) {
  engine.input().focusLost = true;
  engine.Frame(engine.fixedStep());
  engine.input().focusLost = false;
  EXPECT_TRUE(menu().paused());
  EXPECT_EQ(engine.timeScale, 0.0f);
  menu().Reanudar();
  EXPECT_EQ(engine.timeScale, 1.0f);
  // The backpack pauses by itself; a pause over it gives back its 0, not 1.
  ASSERT_TRUE(engine.Press("BotonMochila"));
  ASSERT_EQ(engine.timeScale, 0.0f);
  menu().Pausar();
  menu().Reanudar();
  EXPECT_EQ(engine.timeScale, 0.0f);
}

TEST_F(PauseFixture, TheButtonClosesTheSettingsPanelBeforeItResumes) {
  menu().Pausar();
  menu().AbrirAjustes();
  ASSERT_NE(engine.Find("PanelAjustes"), nullptr);
  engine.Press("BotonPausa");
  EXPECT_EQ(engine.Find("PanelAjustes"), nullptr);
  EXPECT_TRUE(menu().paused());
  engine.Press("BotonPausa");
  EXPECT_FALSE(menu().paused());
}

TEST_F(PauseFixture, TheStartMenuAndQuitSaveAsASceneChangeDoes) {
  JoystickPlayer::sharedInstance->vidaPlayer = 42.0f;
  menu().Pausar();
  menu().Salir();
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_FLOAT_EQ(engine.store().GetFloat(keys::kVidaPlayer), 42.0f);
  EXPECT_TRUE(engine.store().HasKey(keys::kInventory));

  menu().IrAlMenuInicio();
  EXPECT_EQ(engine.timeScale, 1.0f);
  for (int i = 0; i < 200 && engine.activeSceneName() != "MenuInicio"; ++i) engine.Frame(engine.fixedStep());
  EXPECT_EQ(engine.activeSceneName(), "MenuInicio");
}

// Quit from the pause menu asks first, with neither answer where Quit was (a second tap there must not
// end the game); the answer "no" goes back to the pause menu.
TEST_F(PauseFixture, QuitAsksFirstAndItsAnswersAreNotWhereQuitWas) {
  ASSERT_TRUE(engine.Press("BotonPausa"));
  UiSystem& ui = *engine.GetSystem<UiSystem>();
  const std::optional<PointF> quit = ui.CentreOnScreen(*engine.Find("BotonSalir"));
  ASSERT_TRUE(quit);
  ASSERT_TRUE(engine.Press("BotonSalir"));
  EXPECT_FALSE(engine.quitRequested());
  EXPECT_EQ(engine.Find("BotonSalir"), nullptr) << "the pause menu's choices give way to the question";
  for (const char* answer : {"BotonConfirmarSalir", "BotonCancelarSalir"}) {
    GameObject* a = engine.Find(answer);
    ASSERT_NE(a, nullptr) << answer;
    EXPECT_TRUE(ui.ReachableByPointer(*a)) << answer;
    EXPECT_NE(ui.HitTest(*quit), nullptr);
    for (GameObject* hit = ui.HitTest(*quit); hit; hit = hit->Parent()) EXPECT_NE(hit, a) << answer << " sits where Quit was";
  }
  ASSERT_TRUE(engine.Press("BotonCancelarSalir"));
  EXPECT_FALSE(engine.quitRequested());
  EXPECT_NE(engine.Find("BotonSalir"), nullptr);
  EXPECT_TRUE(menu().paused());
  ASSERT_TRUE(engine.Press("BotonSalir"));
  ASSERT_TRUE(engine.Press("BotonConfirmarSalir"));
  EXPECT_TRUE(engine.quitRequested());
}

struct SettingsFixture : ::testing::Test {
  Engine engine{GameEngineDef()};
  MenuAjustes* panel = nullptr;
  void SetUp() override {
    std::string err;
    ASSERT_TRUE(engine.LoadSceneNow("MenuInicio", &err)) << err;
    engine.Frame(engine.fixedStep());
    GameObject* o = engine.FindIncludingInactive("PanelAjustes");
    ASSERT_NE(o, nullptr);
    panel = o->Get<MenuAjustes>();
    ASSERT_TRUE(engine.Press("BotonAjustes") || (panel->Abrir(), true));
    ASSERT_TRUE(panel->Abierto());
  }
  void PressKey(const std::string& key) {
    engine.input().keysPressed = {key};
    engine.Frame(engine.fixedStep());
    engine.input().keysPressed.clear();
  }
  /// The words of object `name`, or of its child `child`.
  std::string Text(const char* name, const char* child = nullptr) {
    GameObject* o = engine.Find(name);
    if (o && child) o = o->FindChild(child);
    return o && o->Get<UiText>() ? o->Get<UiText>()->text : std::string("<none>");
  }
};

TEST_F(SettingsFixture, RebindingTakesTheNextKeySwapsTakenOnesAndStoresThem) {
  ASSERT_TRUE(engine.Press("BotonTeclaRecargar"));
  EXPECT_EQ(panel->capturing(), 1);
  EXPECT_TRUE(engine.input().capturing);
  PressKey("T");
  EXPECT_EQ(panel->capturing(), -1);
  EXPECT_FALSE(engine.input().capturing);
  EXPECT_EQ(LoadOptions(engine.store()).keys["recargar"], std::vector<std::string>{"T"});

  // E belongs to "coger": swapped, and the panel says so.
  engine.Press("BotonTeclaRecargar");
  PressKey("E");
  GameOptions o = LoadOptions(engine.store());
  EXPECT_EQ(o.keys["recargar"], std::vector<std::string>{"E"});
  EXPECT_EQ(o.keys["coger"], std::vector<std::string>{"T"});
  EXPECT_EQ(Text("MensajeAjustes"), i18n::TrFormat("{0} era de «{1}»: intercambiadas", "E", i18n::Tr("Coger")));

  // A walking key is refused; Escape cancels the wait; neither changes anything.
  engine.Press("BotonTeclaRecargar");
  PressKey("W");
  engine.Press("BotonTeclaRecargar");
  PressKey("Escape");
  EXPECT_EQ(LoadOptions(engine.store()).keys, o.keys);
  EXPECT_TRUE(panel->Abierto());

  engine.Press("BotonRestaurar");
  EXPECT_EQ(LoadOptions(engine.store()).keys, DefaultKeyBindings());
}

TEST_F(SettingsFixture, VolumesAndSwitchesAreStoredAndShown) {
  for (int i = 0; i < 12; ++i) engine.Press("BotonBajarMusica");  // stops at 0
  engine.Press("BotonCambiarTemblor");
  engine.Press("BotonSubirEscala");  // already the largest
  engine.Press("BotonBajarEscala");
  GameOptions o = LoadOptions(engine.store());
  EXPECT_FLOAT_EQ(o.musicVolume, 0.0f);
  EXPECT_FALSE(o.screenShake);
  EXPECT_FLOAT_EQ(o.uiScale, 0.95f);
  EXPECT_EQ(Text("ValorMusica"), "0 %");
  EXPECT_FLOAT_EQ(Canvas::userScale, 0.95f);
  // The difficulty walks Easy, Normal, Hard and stops at each end.
  EXPECT_EQ(Text("ValorDificultad"), i18n::Tr("Normal"));
  for (int i = 0; i < 3; ++i) engine.Press("BotonSubirDificultad");
  EXPECT_EQ(LoadOptions(engine.store()).difficulty, Difficulty::kDificil);
  EXPECT_EQ(Text("ValorDificultad"), i18n::Tr("Difícil"));
  for (int i = 0; i < 3; ++i) engine.Press("BotonBajarDificultad");
  EXPECT_EQ(LoadOptions(engine.store()).difficulty, Difficulty::kFacil);
  EXPECT_EQ(Text("ValorDificultad"), i18n::Tr("Fácil"));
  engine.Press("BotonRestaurar");
  EXPECT_FLOAT_EQ(Canvas::userScale, 1.0f);
  EXPECT_EQ(LoadOptions(engine.store()).difficulty, Difficulty::kNormal);
}

// The frame-rate row walks the offered caps, "no cap" above the largest, and stops at each end; vsync
// switches. The window applies both when the options change (tests/app/gui_smoke_test.cpp).
TEST_F(SettingsFixture, FrameRateCapWalksTheOfferedCapsAndVsyncSwitches) {
  const std::pair<const char*, int> steps[] = {
      {"BotonSubirLimiteFps", 0},   {"BotonBajarLimiteFps", 240}, {"BotonBajarLimiteFps", 144},
      {"BotonBajarLimiteFps", 120}, {"BotonBajarLimiteFps", 60},  {"BotonBajarLimiteFps", 30},
      {"BotonBajarLimiteFps", 30},  {"BotonSubirLimiteFps", 60},
  };
  for (const auto& [control, cap] : steps) {
    ASSERT_TRUE(engine.Press(control)) << control;
    EXPECT_EQ(LoadOptions(engine.store()).frameRateCap, cap) << control;
    EXPECT_EQ(Text("ValorLimiteFps"), cap ? std::to_string(cap) : i18n::Tr("Sin límite")) << control;
  }
  engine.Press("BotonRestaurar");
  EXPECT_EQ(LoadOptions(engine.store()).frameRateCap, 0);
  EXPECT_EQ(Text("BotonCambiarSincronia", "Texto"), i18n::Tr("Sí"));
  const int serial = OptionsSerial();
  ASSERT_TRUE(engine.Press("BotonCambiarSincronia"));
  EXPECT_FALSE(LoadOptions(engine.store()).vsync);
  EXPECT_EQ(Text("BotonCambiarSincronia", "Texto"), i18n::Tr("No"));
  EXPECT_GT(OptionsSerial(), serial) << "the window re-reads the options when the serial moves";
}

// Escape on a screen that stopped the game itself (the death screen, the backpack) opens no pause menu
// over it: on the death screen Quit would sit where Go home is.
TEST_F(PauseFixture, ThePauseButtonLeavesAScreenThatStoppedTheGameAlone) {
  struct Case {
    const char* what;
    std::function<void(Engine&)> open;
    const char* shown;
  };
  const Case cases[] = {
      {"the death screen", [](Engine& e) { JoystickPlayer::sharedInstance->vidaPlayer = -1; e.Frame(e.fixedStep()); },
       "PantallaMuerte"},
      {"the backpack", [](Engine& e) { e.Press("BotonMochila"); }, "botonCerrarMochila"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    c.open(engine);
    ASSERT_NE(engine.Find(c.shown), nullptr);
    ASSERT_EQ(engine.timeScale, 0.0f);
    engine.Press("BotonPausa");
    EXPECT_FALSE(menu().paused());
    EXPECT_EQ(engine.Find("PanelPausa"), nullptr);
    EXPECT_NE(engine.Find(c.shown), nullptr) << "the screen stays, with its own choices";
  }
}

}  // namespace
}  // namespace rf
