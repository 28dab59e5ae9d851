#pragma once
// A small game for the scene-flow tests: the shipped start scene, templates and item database, and
// tiny versions of every level written into a temporary assets folder. Each level holds the survivor,
// the gun, the inventory, the shipped in-level interface and one zombie still to kill.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ads/ads_link.h"
#include "core/engine_names.h"
#include "core/scene_table.h"
#include "core/settings_keys.h"
#include "flow/pantalla_de_carga.h"
#include "items/inventory_equipo.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/store/settings_store.h"
#include "player/disparar_arma_equipada.h"
#include "hud/guis.h"
#include "player/joystick_player.h"

namespace rf::test {

/// Counts the adverts the scene flow asks for.
struct FakeInterstitial : ads::InterstitialController {
  int shown = 0;
  void ShowInterstitial() override { ++shown; }
};

inline nlohmann::json LevelObjects() {
  return nlohmann::json::parse(R"([
    {"name":"Main Camera","depth":-10,"behaviours":[{"type":"ViewCamera"}]},
    {"name":"StickMovimiento","behaviours":[{"type":"Joystick","role":"move"}]},
    {"name":"StickDisparo","behaviours":[{"type":"Joystick","role":"aim"}]},
    {"template":"Player","set":{"JoystickPlayer":{"joystickMovimiento":"StickMovimiento","joystickDisparo":"StickDisparo"}}},
    {"name":"ArmaJugador","behaviours":[{"type":"DispararArmaEquipada"}]},
    {"name":"TextoDinero","behaviours":[{"type":"UiText"}]},
    {"name":"InventarioJugador","behaviours":[{"type":"InventoryEquipo","dineroText":"TextoDinero"}]},
    {"template":"InterfazNivel"},
    {"name":"ZombiePendiente","tag":"Enemy"}])");
}

/// The world map's objects: fog, markers, texts and boxes named after their fields, each starting in
/// the state a map would lay out (fog and boxes shown, markers and texts hidden).
inline nlohmann::json WorldMapObjects() {
  nlohmann::json map = {{"name", "Mapa"}, {"behaviours", {{{"type", "GUIMapaGeneral"}}}}, {"children", nlohmann::json::array()}};
  auto add = [&](const std::string& field, bool active) {
    map["behaviours"][0][field] = field;
    map["children"].push_back({{"name", field}, {"active", active}});
  };
  for (int n = 2; n <= 10; ++n) add("fase" + std::to_string(n) + "MapaNiebla", true);
  for (int n = 2; n <= 10; ++n) add("fase" + std::to_string(n) + "MapaFIN", false);
  for (int n = 2; n <= 6; ++n) add("textoFase" + std::to_string(n), false);
  for (int n = 2; n <= 6; ++n) add("cuadroTexto" + std::to_string(n) + "_NO", true);
  return nlohmann::json::array({map});
}

struct FlowAssets {
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("rf_flow_" + std::to_string(::getpid()));
  FlowAssets() {
    namespace fs = std::filesystem;
    const fs::path shipped = fs::path(REFUGIO_ASSETS_DIR);
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
    fs::create_directory_symlink(shipped / "templates", root / "templates");
    fs::create_directory_symlink(shipped / "sprites", root / "sprites");
    fs::create_directory_symlink(shipped / "i18n", root / "i18n");
    fs::create_symlink(shipped / "items.json", root / "items.json");
    fs::create_symlink(shipped / "scenes/MenuInicio.json", root / "scenes/MenuInicio.json");
    for (const SceneEntry& e : kSceneTable) {
      nlohmann::json objs = LevelObjects();
      if (e.number == kSceneHouse) objs.push_back({{"template", "BordeMapa"}, {"position", {0, 6}}});
      const char* handler = nullptr;
      const char* op = "VolverACasaSuper1";
      switch (e.number) {
        case kSceneSupermarket: handler = "VueltaACasaSuper1"; break;
        case kSceneRoad: handler = "VueltaACasaCarretera"; break;
        case kSceneHousingEstate: handler = "VueltaCasaUrba"; break;
        case kSceneSchool: handler = "VueltaCasaColegio", op = "VolverACasaColegio"; break;
        default: break;
      }
      if (handler)
        objs.push_back({{"name", "BotonVolverACasa"},
                        {"behaviours",
                         {{{"type", handler}},
                          {{"type", "UiButton"}, {"onClick", {{{"target", "BotonVolverACasa"}, {"op", op}}}}}}}});
      Write(std::string(e.name), objs);
    }
    Write(std::string(kWorldMapSceneName), WorldMapObjects());
  }
  void Write(const std::string& scene, const nlohmann::json& objs) {
    std::ofstream(root / "scenes" / (scene + ".json")) << nlohmann::json{{"objects", objs}}.dump();
  }
  ~FlowAssets() { std::filesystem::remove_all(root); }
};

struct FlowFixture : ::testing::Test {
  FlowAssets assets;
  std::unique_ptr<Engine> engine;
  FakeInterstitial adverts;
  std::vector<std::string> log;

  void SetUp() override {
    SetLogToStderr(false);
    SetLogCapture([this](std::string_view l) { log.emplace_back(l); });
    EngineDef def = GameEngineDef();
    def.assetsDir = assets.root.string();
    engine = std::make_unique<Engine>(def);
    ads::SetInterstitialInstance(&adverts);
  }
  void TearDown() override {
    ads::SetInterstitialInstance(nullptr);
    engine.reset();
    SetLogCapture(nullptr);
    SetLogToStderr(true);
  }
  SettingsStore& store() { return engine->store(); }

  /// Opens the start scene (the loading screen comes with it).
  void StartMenu() {
    std::string err;
    ASSERT_TRUE(engine->LoadSceneNow("MenuInicio", &err)) << err;
    Settle();
  }
  bool Loading() const {
    PantallaDeCarga* carga = PantallaDeCarga::Instancia.get();
    UiImage* img = carga ? carga->imageDeCarga.get() : nullptr;
    return engine->sceneLoadPending() || (img && img->object().activeSelf());
  }
  /// Runs frames until no load and no fade is under way (at most `max` frames), then one more so the
  /// objects of a new scene have started.
  void Settle(int max = 60) {
    engine->Frame(engine->fixedStep());
    for (int i = 0; i < max && Loading(); ++i) engine->Frame(engine->fixedStep());
    engine->Frame(engine->fixedStep());
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine->Frame(engine->fixedStep());
  }
  /// From the start menu into scene `number`, as the world map would enter it.
  void Enter(int number) {
    StartMenu();
    store().SetInt(keys::kFaseAJugar, number);
    engine->RequestSceneLoad(*SceneName(number));
    Settle();
    ASSERT_EQ(engine->activeSceneName(), *SceneName(number));
  }
  bool Press(std::string_view control) { return engine->Press(control); }
  bool Shown(std::string_view name) const {
    GameObject* o = engine->FindIncludingInactive(name);
    return o && o->ActiveInHierarchy();
  }
  JoystickPlayer* player() { return JoystickPlayer::sharedInstance.get(); }
  DispararArmaEquipada* gun() { return DispararArmaEquipada::sharedInstance.get(); }
  InventoryEquipo* inv() { return InventoryEquipo::sharedInstanceInv.get(); }
  GUIS* gui() { return GUIS::sharedInstance.get(); }
  int Int(const char* key) { return store().GetInt(key); }
};

}  // namespace rf::test
