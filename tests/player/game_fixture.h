/*
 * Gives each test an engine with known items and a small scene in which the survivor, gun,
 * inventory and interface are wired to each other by object name. SetUp installs the test database
 * before it creates the engine; a test then seeds the store, calls LoadScene, and drives the game
 * through input and Step. Seeding comes first so that the components find the saved values when
 * they start. The accessors read the components' shared instances, so they are for use after
 * LoadScene. TearDown takes everything down in the opposite order, because the database is shared
 * by the whole program.
 */
#pragma once
// A small playable scene for the survivor, gun and inventory tests: a test item database, an
// in-memory store, and scene objects built from JSON.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game_database.h"
#include "core/engine_names.h"
#include "core/settings_keys.h"
#include "items/inventory_equipo.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/store/settings_store.h"
#include "platform/scene/template.h"
#include "player/disparar_arma_equipada.h"
#include "hud/guis.h"
#include "player/joystick_player.h"

namespace rf::test {

// The two times are in seconds. Neither shortGun nor ar has to be set: the odd weapon passes false
// for both.
inline Item Weapon(int id, int kind, int magazine, float reload, float cadence, bool shortGun, bool ar) {
  Item i;
  i.id = id;
  i.typeWeapon = true;
  i.shortGun = shortGun;
  i.ar = ar;
  i.stats.tipoMunicion = kind;
  i.stats.balasCargador = magazine;
  i.stats.tiempoCargarArma = reload;
  i.stats.cadenciaDisparo = cadence;
  return i;
}
// The slot number decides the kind of armour: 20, 21, 22 and 24 each raise one flag, and another
// number raises none. Armour(kVest2, 21, 2, 50) is thus a level-2 vest with 50 points.
inline Item Armour(int id, int slot, int level, int defense) {
  Item i;
  i.id = id;
  i.typeCasco = slot == 20;
  i.typeChaleco = slot == 21;
  i.typeGuantes = slot == 22;
  i.typeBotas = slot == 24;
  i.stats.nivel = level;
  i.stats.defense = defense;
  i.itemImage = "Items/Armadura";
  return i;
}
// The arguments decide what the stack is: heal above 0 makes it medicine, and balas makes it
// ammunition of kind 9. With neither, as for kFood, it only stacks.
inline Item Stackable(int id, bool balas = false, int cantidad = 0, int heal = 0) {
  Item i;
  i.id = id;
  i.isStackable = true;
  i.typeBalas = balas;
  i.typeHealth = heal > 0;
  i.stats.cantidad = cantidad;
  i.stats.tipoMunicion = balas ? 9 : 0;
  i.stats.healthRestoration = heal;
  i.itemImage = "Items/Caja";
  return i;
}

// Item ids of the test database.
enum : int {
  kPistol = 10,      // short gun, kind 9, magazine 12, reload 1.5, cadence 0.25
  kRifle = 1,        // rifle, kind 7, magazine 30, reload 2.0, cadence 0.1
  kLauncher = 23,    // rockets, magazine 10, reload 1.0, cadence 0.2
  kOddWeapon = 2,    // neither flag, kind 99
  kVest2 = 31,       // level-2 vest, 50 points
  kVest0 = 34,       // vest with level 0
  kHelmet3 = 32, kVest3 = 35, kGloves3 = 38, kBoots3 = 41,  // level 3, 100 points
  kMedicine = 50,    // heals 30
  kAmmoBox = 100,    // 25 cartridges of kind 9
  kFood = 60,        // stackable, nothing else
};

// The values must agree with the comments on the ids above, as tests count on them: 30 cartridges
// in the rifle's magazine and 0.1 s between its shots, for example.
inline Database TestDatabase() {
  return Database({Weapon(kPistol, 9, 12, 1.5f, 0.25f, true, false), Weapon(kRifle, 7, 30, 2.0f, 0.1f, false, true),
                   Weapon(kLauncher, 20, 10, 1.0f, 0.2f, false, true), Weapon(kOddWeapon, 99, 5, 1.0f, 0.1f, false, false),
                   Armour(kVest2, 21, 2, 50), Armour(kVest0, 21, 0, 50), Armour(kHelmet3, 20, 3, 100),
                   Armour(kVest3, 21, 3, 100), Armour(kGloves3, 22, 3, 100), Armour(kBoots3, 24, 3, 100),
                   Stackable(kMedicine, false, 0, 30), Stackable(kAmmoBox, true, 25), Stackable(kFood)});
}

struct GameFixture : ::testing::Test {
  Database db = TestDatabase();
  std::unique_ptr<Engine> engine;
  std::vector<std::string> log;
  // Shots are bare named objects with no body or behaviour, so they neither fly nor hit, and stay
  // in the scene to be counted by name.
  Template bullet{"TestBala", "test", nlohmann::json::parse(R"({"name":"TestBala"})")};
  Template rocket{"TestMisil", "test", nlohmann::json::parse(R"({"name":"TestMisil"})")};

  void SetUp() override {
    // The global database keeps a pointer to this member, so it is set before the engine exists
    // and cleared in TearDown before the fixture dies.
    SetGameDatabaseForTests(&db);
    log.clear();
    SetLogToStderr(false);
    SetLogCapture([this](std::string_view l) { log.emplace_back(l); });
    engine = std::make_unique<Engine>(GameEngineDef());
    // The first level and the house exist as empty scenes.
    engine->SetSceneSource([](Engine& e, std::string_view n, std::string* err, bool probe) {
      // Any other scene name is refused, so a test cannot load a shipped level by accident.
      if (n != "SampleScene" && n != "Casa2") return false;
      // A probe only asks whether the scene exists, and must be answered without replacing the
      // current one.
      return probe || e.LoadSceneJson({{"objects", nlohmann::json::array()}}, n, err);
    });
  }
  void TearDown() override {
    // The engine goes first, while the log capture, the database and the two templates its gun
    // points to are still there.
    engine.reset();
    SetLogCapture(nullptr);
    SetLogToStderr(true);
    SetGameDatabaseForTests(nullptr);
  }
  SettingsStore& store() { return engine->store(); }

  /// The survivor with both sticks, the gun, the inventory (with `slotObjects` slot objects under a
  /// panel when asked) and an interface controller with a damage text and a death screen.
  void LoadScene(bool withInventory = true, bool slotObjects = false) {
    nlohmann::json objs = nlohmann::json::array();
    objs.push_back({{"name", "Move"}, {"behaviours", {{{"type", "Joystick"}, {"role", "move"}}}}});
    objs.push_back({{"name", "Aim"}, {"behaviours", {{{"type", "Joystick"}, {"role", "aim"}}}}});
    objs.push_back(nlohmann::json::parse(R"({"name":"Player","tag":"Player","layer":9,"behaviours":[
        {"type":"Rigidbody"},{"type":"CircleCollider","radius":0.4},{"type":"Animator"},
        {"type":"JoystickPlayer","speed":4,"joystickMovimiento":"Move","joystickDisparo":"Aim"}]})"));
    objs.push_back(nlohmann::json::parse(R"({"name":"Gun","behaviours":[{"type":"DispararArmaEquipada",
        "animRecargar":"Reload","redondaCargador":"Reload","cargadorText":"Magazine"}]})"));
    if (withInventory) {
      nlohmann::json inv = {{"name", "Inventory"}, {"behaviours", {{{"type", "InventoryEquipo"}}}}};
      // Index 0 is the InventoryEquipo entry built just above. The panel it names is added further
      // down, which works because names are looked up in the finished scene.
      if (slotObjects) inv["behaviours"][0]["InventoryPanel"] = "Panel";
      objs.push_back(inv);
    }
    objs.push_back(nlohmann::json::parse(R"({"name":"Canvas","behaviours":[{"type":"GUIS",
        "cantidadDamageOCuracion":"Amount","canvasGeneral":"Canvas","pantallaMuerte":"Death"}],
        "children":[{"name":"Amount","behaviours":[{"type":"UiText"}]},{"name":"Death","active":false},
                    {"name":"Magazine","behaviours":[{"type":"UiText"}]},
                    {"name":"Reload","active":false,"behaviours":[{"type":"UiImage","fillMethod":"radial"}]}]})"));
    if (slotObjects) {
      nlohmann::json panel = {{"name", "Panel"}, {"children", nlohmann::json::array()}};
      // One object is made for each slot the game knows, each with the picture, count and
      // durability children.
      for (int i = 0; i < slots::kCount; ++i)
        panel["children"].push_back(nlohmann::json::parse(
            R"({"name":"Slot","behaviours":[{"type":"Slot"}],"children":[{"name":"Picture","active":false,
               "behaviours":[{"type":"UiImage"}],"children":[{"name":"Count","behaviours":[{"type":"UiText"}]},
               {"name":"Durability","behaviours":[{"type":"UiText"}]}]}]})"));
      objs.push_back(panel);
    }
    // One zombie still to kill (no body), so the level does not end by itself on the first step.
    objs.push_back({{"name", "ZombiePendiente"}, {"tag", "Enemy"}});
    std::string err;
    ASSERT_TRUE(engine->LoadSceneJson({{"objects", objs}}, "Test", &err)) << err;
    // The gun exists once the scene is loaded, but it gets its templates before the first step, so
    // no shot can come without them. It holds pointers into this fixture.
    gun()->balaObject.tmpl = &bullet;
    gun()->misil.tmpl = &rocket;
    Step();  // creation and start
  }

  void Step(int n = 1) {
    // Frame time equals the fixed step, so n here is the number of physics steps: Step(50) is one
    // second.
    for (int i = 0; i < n; ++i) engine->Frame(engine->fixedStep());
  }
  JoystickPlayer* player() { return JoystickPlayer::sharedInstance.get(); }
  DispararArmaEquipada* gun() { return DispararArmaEquipada::sharedInstance.get(); }
  InventoryEquipo* inv() { return InventoryEquipo::sharedInstanceInv.get(); }
  GUIS* gui() { return GUIS::sharedInstance.get(); }
  int Count(std::string_view name) {
    int n = 0;
    // Objects marked as destroyed may still be listed, so they are left out; each remaining match
    // adds 1.
    for (GameObject* o : engine->AllObjects()) n += o->name == name && !o->IsDestroyed();
    return n;
  }
  // Overwrites the slot's record without going through a pick-up, so stacking and equipping rules
  // play no part. It needs a scene loaded with the inventory. Put(25, kMedicine, 2) leaves two
  // medicines in slot 25.
  void Put(int slot, int itemId, int amount, float armour = 0) {
    SlotInfo* r = inv()->Record(slot);
    r->isEmpty = false;
    r->itemId = itemId;
    r->amount = amount;
    r->amountArmour = armour;
  }
};

}  // namespace rf::test
