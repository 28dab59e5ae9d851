// The heads-up display: zombie counter and bar, level end by count, health and ammunition numbers,
// pop-ups with their scheduled hides, pictures and ammunition markers, the first-frame backpack view.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/display_rounding.h"
#include "core/engine_names.h"
#include "core/scene_table.h"
#include "core/settings_keys.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"
#include "player/disparar_arma_equipada.h"
#include "hud/guis.h"
#include "player/joystick_player.h"

namespace rf {
namespace {

// Drives the heads-up display in a small scene built from JSON text: HudScene writes the widgets,
// GuisTest loads them and runs frames, and the tests read back texts, sprites and active flags.
// The display is reached through GUIS::sharedInstance, so a scene must be loaded before it is
// used. Tests act on it by direct calls, by changing its enemy count, or through the settings
// store, which is filled before Load when the opening state matters. This test and the vignette
// one need no scene, since they check plain functions.
TEST(DisplayRounding, HalvesGoToTheEvenNeighbour) {
  // Both halves go to the even side, so 57.5 gives 58 but 56.5 gives 56. -0.4 must print as 0
  // without a minus sign, and NaN as 0.
  const std::pair<float, const char*> cases[] = {{57.5f, "58"}, {56.5f, "56"}, {4.5f, "4"},   {2.5f, "2"},
                                                 {3.5f, "4"},   {8.6f, "9"},   {0.4f, "0"},   {-0.4f, "0"},
                                                 {-2.5f, "-2"}, {-3.5f, "-4"}, {100.0f, "100"}, {NAN, "0"}};
  for (auto [v, want] : cases) EXPECT_EQ(DisplayRounded(v), want) << v;
}

// A HUD scene: the interface with its texts, images and pop-up objects, and `enemies` zombie stand-ins.
std::string HudScene(int enemies, const std::string& extra = "") {
  // The GUIS entry refers to the other objects by name, so a renamed object must be renamed there
  // too. "canvas" starts hidden and "muerte" starts shown, the reverse of what the start test
  // expects, so that test proves the display changed them. The texts "-" and "start" likewise mark
  // widgets not yet written.
  std::string s = R"({"objects":[
    {"name":"vida","behaviours":[{"type":"UiText"}]},
    {"name":"balas","behaviours":[{"type":"UiText","text":"-"}]},
    {"name":"medicinas","active":false,"behaviours":[{"type":"UiText"}]},
    {"name":"zombis","behaviours":[{"type":"UiText"}]},
    {"name":"barra","behaviours":[{"type":"UiImage"}]},
    {"name":"arma","behaviours":[{"type":"UiImage","sprite":"start"}]},
    {"name":"medicina","behaviours":[{"type":"UiImage","sprite":"start"}]},
    {"name":"recogidaObj","active":false,"children":[{"name":"recogida","behaviours":[{"type":"UiText"}]}]},
    {"name":"damageObj","active":false,"children":[{"name":"damage","behaviours":[{"type":"UiText"}]}]},
    {"name":"menos","active":false},{"name":"mas","active":false},{"name":"dolor","active":false},
    {"name":"s5"},{"name":"s7"},{"name":"s9"},{"name":"s50"},{"name":"sMisil"},{"name":"sGAS"},
    {"name":"canvas","active":false},{"name":"mochila","active":false},{"name":"muerte"},
    {"name":"GUIS","behaviours":[{"type":"GUIS","vidaUI":"vida","balasUI":"balas","amountMedicinasUI":"medicinas",
      "numeroZombis":"zombis","barraZombies":"barra","armaEquipada":"arma","medicinaEquipada":"medicina",
      "cantidadRecogida":"recogida","cantidadRecogidaObj":"recogidaObj","cantidadDamageOCuracion":"damage",
      "cantidadDamageOCuracionObj":"damageObj","simboloMenosDamage":"menos","simboloMasCuracion":"mas","panelDolorRojo":"dolor",
      "sombreadoBalas5":"s5","sombreadoBalas7":"s7","sombreadoBalas9":"s9","sombreadoBalas50":"s50",
      "sombreadoBalasMisil":"sMisil","sombreadoBalasGAS":"sGAS","canvasGeneral":"canvas","mochilaObject":"mochila",
      "pantallaMuerte":"muerte"}]})";
  for (int i = 0; i < enemies; ++i) s += R"(,{"name":"enemy)" + std::to_string(i) + R"(","tag":"Enemy"})";
  s += R"(,{"name":"hidden","tag":"Enemy","active":false})";  // a hidden group is not counted
  // `extra` lands inside the objects array, so it must bring its own leading comma.
  return s + extra + "]}";
}

// Googletest builds a new fixture for each test, so no test sees the engine or settings of
// another. Values the display should find at its start go into the store before Load.
struct GuisTest : ::testing::Test {
  Engine engine{GameEngineDef()};
  void Load(int enemies, const std::string& extra = "") {
    std::string err;
    ASSERT_TRUE(engine.LoadSceneJson(nlohmann::json::parse(HudScene(enemies, extra)), "Test", &err)) << err;
  }
  // Usable only after Load, because the scene's GUIS object provides the instance.
  GUIS& Hud() { return *GUIS::sharedInstance.get(); }
  // Searches inactive objects too, since the pop-ups start hidden and are hidden again. The name
  // must exist in the scene: the result is dereferenced at once.
  GameObject& Obj(const char* n) { return *engine.FindIncludingInactive(n); }
  std::string Text(const char* n) { return Obj(n).Get<UiText>()->text; }
  bool Shown(const char* n) { return Obj(n).activeSelf(); }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame(engine.fixedStep());
  }
};

TEST_F(GuisTest, CounterAndBarFollowTheDeaths) {
  Load(20);
  // The starting count is known straight after loading, before any frame, and is 20 rather than 21
  // because of the hidden enemy.
  EXPECT_EQ(Hud().hud.numEnemysIntPrincipio, 20);
  Step();
  EXPECT_EQ(Text("zombis"), "20");
  EXPECT_FLOAT_EQ(Obj("barra").Get<UiImage>()->fillAmount, 0.0f);
  // The bar shows the share already killed: 5 of the starting 20 gives 0.25.
  Hud().hud.numEnemysInt -= 5;
  Step();
  EXPECT_EQ(Text("zombis"), "15");
  EXPECT_FLOAT_EQ(Obj("barra").Get<UiImage>()->fillAmount, 0.25f);
}

TEST_F(GuisTest, LevelWithoutZombiesShowsAnEmptyBar) {
  // The house is chosen because a count of zero would end the level in another scene.
  engine.store().SetInt(keys::kFaseAJugar, kSceneHouse);
  Load(0);
  Step();
  // The starting count stays 0, so a share worked out from it would divide by zero. The bar has to
  // read 0 instead.
  Hud().hud.numEnemysInt = 2;  // spawned later
  Step();
  float fill = Obj("barra").Get<UiImage>()->fillAmount;
  EXPECT_FALSE(std::isnan(fill));
  EXPECT_FLOAT_EQ(fill, 0.0f);
}

struct EndCase {
  int fase;
  int count;
  bool ends;
};

TEST_F(GuisTest, CountOfZeroEndsTheLevelOutsideTheHouseOnly) {
  // Only a count of exactly zero ends a level: -1 and 1 do not, and in the house not even zero
  // does.
  const EndCase cases[] = {{kSceneSupermarket, 0, true}, {kSceneHouse, 0, false}, {kSceneSupermarket, -1, false},
                           {kSceneFirstLevel, 1, false}};
  for (const EndCase& c : cases) {
    // Each case has its own engine, because the scene number must be in the store before the scene
    // loads.
    Engine e{GameEngineDef()};
    e.store().SetInt(keys::kFaseAJugar, c.fase);
    std::string err;
    ASSERT_TRUE(e.LoadSceneJson(nlohmann::json::parse(HudScene(3)), "Test", &err)) << err;
    GUIS& gui = *GUIS::sharedInstance.get();
    // Overwrites the three enemies counted at load, so the number in the case alone decides.
    gui.hud.numEnemysInt = c.count;
    for (int i = 0; i < 5; ++i) e.Frame(e.fixedStep());
    EXPECT_EQ(gui.finalFaseHandled(), c.ends ? 1 : 0) << "scene " << c.fase << " count " << c.count;
  }
}

TEST_F(GuisTest, StartShowsCanvasAndBackpackForTheFirstFrameOnly) {
  // Set before Load so that the first picture comes from the stored weapon.
  engine.store().SetInt(keys::kArmaEquipadaActual, 23);
  Load(1);
  Step();
  EXPECT_TRUE(Shown("canvas"));
  EXPECT_FALSE(Shown("mochila")) << "hidden after the first frame";
  EXPECT_FALSE(Shown("muerte"));
  EXPECT_EQ(Obj("arma").Get<UiImage>()->sprite, "Armas/RPG7");
}

TEST_F(GuisTest, HealthRoundsHalvesToEvenAndAmmunitionFollowsTheEquippedKind) {
  engine.store().SetInt(keys::kBalas9, 77);
  Load(1, R"(,{"name":"player","tag":"Player","behaviours":[{"type":"JoystickPlayer"}]},
             {"name":"gun","behaviours":[{"type":"DispararArmaEquipada"}]})");
  Step();
  engine.store().SetInt(keys::kArmaEquipadaActual, kNoItemId);  // shown as weapon 10, kind 9
  JoystickPlayer::sharedInstance->vidaPlayer = 57.5f;
  Step();
  EXPECT_EQ(Text("vida"), "58");
  EXPECT_EQ(Text("balas"), "77");
  JoystickPlayer::sharedInstance->vidaPlayer = 56.5f;
  engine.store().SetInt(keys::kArmaEquipadaActual, 999);  // unknown: the ammunition text stays
  // If an unknown weapon fell back to kind 9, the text would now read 5; 77 shows that it was left
  // alone.
  DispararArmaEquipada::sharedInstance->municion9 = 5;
  Step();
  EXPECT_EQ(Text("vida"), "56");
  EXPECT_EQ(Text("balas"), "77");
}

TEST_F(GuisTest, DamageAndHealingShareOneTextWithTheirOwnHides) {
  Load(1);
  Step();
  Hud().MostrarDamageRecibido(4.5f);
  EXPECT_EQ(Text("damage"), "4");
  EXPECT_TRUE(Shown("damageObj"));
  EXPECT_TRUE(Shown("menos"));
  EXPECT_FALSE(Shown("dolor")) << "pain reddens the screen's edge (HudPanel::VignetteDepth), no full-screen flash";
  // Counting from the hit, the heal comes at 1.5 s and the next check at 2.02 s. The hit's hide at
  // 2 s closes the shared text although the heal is only 0.52 s old; the plus sign lasts until 3.5
  // s and is checked at 3.52 s.
  engine.RunSeconds(1.5f);  // 1.5 s after the hit
  Hud().MostrarCuracionRecibida(30);
  EXPECT_EQ(Text("damage"), "30");
  engine.RunSeconds(0.52f);  // the hit's hide has run
  EXPECT_FALSE(Shown("damageObj"));
  EXPECT_FALSE(Shown("menos"));
  EXPECT_TRUE(Shown("mas")) << "the plus sign stays until 2 s after the heal";
  engine.RunSeconds(1.5f);
  EXPECT_FALSE(Shown("mas"));
}

TEST(HudVignette, DeepensAsHealthRunsOutAndFlashesOnAHit) {
  // Bounds are used because the depth beats at low health; where `lo` equals `hi` an exact value
  // is meant, within the small tolerance below.
  struct Case {
    float health, sinceHit;
    float lo, hi;
    const char* what;
  } cases[] = {
      {100, 10, 0, 0, "healthy, no hit lately: none"},
      {60, 10, 0, 0, "above half: none"},
      {49, 10, 0.3f, 0.35f, "just under half: a faint edge"},
      {30, 10, 0.5f, 0.56f, "lower: deeper"},
      {10, 10, 0.64f, 0.9f, "under a quarter: deep, beating"},
      {0, 10, 0.9f, 0.9f, "none left: full, no beat"},
      {100, 0.0f, 0.6f, 0.6f, "a hit at full health: a moment's red"},
      {100, 0.2f, 0.2f, 0.3f, "fading"},
      {100, 0.4f, 0, 0, "gone after 0.35 s"},
  };
  for (const Case& c : cases) {
    // A `sinceHit` of 10 is long past the 0.35 s flash, so those rows measure health alone, while
    // full health with a shorter time measures the flash alone.
    const float d = HudPanel::VignetteDepth(c.health, 100, c.sinceHit, 1.0);
    EXPECT_GE(d, c.lo - 1e-4f) << c.what;
    EXPECT_LE(d, c.hi + 1e-4f) << c.what;
  }
  EXPECT_EQ(HudPanel::VignetteDepth(50, 0, 10, 1.0), 0.0f) << "no maximum: nothing to measure against";
}

TEST_F(GuisTest, PickUpAmountShowsForTwoSeconds) {
  Load(1);
  Step();
  Hud().MostrarCantidadRecogida(30);
  EXPECT_EQ(Text("recogida"), "30");
  EXPECT_TRUE(Shown("recogidaObj"));
  // The two checks, at 1.9 s and 2.1 s, bracket the hide at 2 s.
  engine.RunSeconds(1.9f);
  EXPECT_TRUE(Shown("recogidaObj"));
  engine.RunSeconds(0.2f);
  EXPECT_FALSE(Shown("recogidaObj"));
}

TEST_F(GuisTest, PicturesByTheTwoTablesAndMarkers) {
  Load(1);
  Step();
  GUIS& h = Hud();
  UiImage& arma = *Obj("arma").Get<UiImage>();
  UiImage& med = *Obj("medicina").Get<UiImage>();
  h.CambiarImagenArmaEquipada(1);
  EXPECT_EQ(arma.sprite, "Armas/M16");
  h.CambiarImagenArmaEquipada(29);
  EXPECT_EQ(arma.sprite, "Armas/Zastava M72");
  // Numbers just outside the table, which runs from 1 to 29, keep the last picture instead of
  // clearing it.
  for (int id : {-1, 0, 30}) {
    h.CambiarImagenArmaEquipada(id);
    EXPECT_EQ(arma.sprite, "Armas/Zastava M72") << id;
  }
  h.CambiarImagenMedicinas(69);
  EXPECT_EQ(med.sprite, "Medicinas/Lata Atun");
  EXPECT_TRUE(Shown("medicinas"));
  // Hidden by hand so that the next call must show the count itself, even though 70 has no picture
  // of its own.
  Obj("medicinas").SetActive(false);
  h.CambiarImagenMedicinas(70);
  EXPECT_EQ(med.sprite, "Medicinas/Lata Atun");
  EXPECT_TRUE(Shown("medicinas")) << "the count is shown in every case";
  // Having no item is a case of its own with an empty picture, unlike the unknown 70, which keeps
  // the old one.
  h.CambiarImagenMedicinas(kNoItemId);
  EXPECT_EQ(med.sprite, "Medicinas/Vacio");

  // All six markers start shown in the scene, so the five checks prove that the call hides the
  // others as well as keeping its own.
  h.SombrearBalas(23);  // a launcher: rockets
  for (const char* m : {"s5", "s7", "s9", "s50", "sGAS"}) EXPECT_FALSE(Shown(m)) << m;
  EXPECT_TRUE(Shown("sMisil"));
  h.SombrearBalas(999);  // unknown weapon: nothing changes
  EXPECT_TRUE(Shown("sMisil"));
}

}  // namespace
}  // namespace rf
