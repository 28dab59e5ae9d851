/*
 * Runs a level in memory on an item database with fixed numbers, with scripted random draws and a
 * captured log. SetUp installs the database and the log capture, then builds the engine and hands
 * it the random source; TearDown takes this apart with the engine first. A test calls LoadLevel
 * before anything else, since the slot, text and image helpers look into the loaded scene. The
 * engine works with pointers to members of the fixture, so these must outlive it.
 */
#pragma once
// A level with the shipped survivor, in-level interface (backpack screen, loot and chest views,
// details panels, shop) and controllers, on a small item database whose numbers the tests choose.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/game_database.h"
#include "core/engine_names.h"
#include "core/settings_keys.h"
#include "hud/guis.h"
#include "items/inventory_equipo.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/scene/object.h"
#include "platform/scene/random.h"
#include "platform/store/settings_store.h"
#include "player/disparar_arma_equipada.h"

namespace rf::test {

/// Draws handed out in order; once they run out, the low end of each range.
struct ScriptedRandom : Random {
  std::deque<int> draws;
  std::vector<std::pair<int, int>> ranges;  ///< every range asked for, in order
  // The range is noted before the draws are looked at, so `ranges` also lists requests that found
  // none left. Each call uses up one draw, and a draw outside the range is pulled to its nearer
  // end: for 1 to 6, a 9 gives 6 and a 0 gives 1.
  int RangeInclusive(int lo, int hi) override {
    ranges.emplace_back(lo, hi);
    if (draws.empty()) return lo;
    int v = draws.front();
    draws.pop_front();
    return v < lo ? lo : v > hi ? hi : v;
  }
};

namespace hub {
// The figures beside the ids are set in HubDatabase, so the two have to be changed together.
enum : int {
  kRifle = 4,       // damage 8.5, cadence 0.1, magazine 30, reload 2.5, kind 7, cost 700
  kPistol = 10,     // the default pistol
  kVest = 33,       // level 1 vest, 80 points
  kHelmet = 32,     // level 2 helmet, 150 points, cost 500
  kBlood = 50,      // heals 60, cost 150
  kPills = 52,      // heals 25, cost 50
  kMoney = 70,      // 25 money
  kAmmo7 = 86,      // 30 cartridges of kind 7, cost 20
  kOddAmmo = 87,    // a box of an unknown kind
  kFood = 60,       // medicine 60, stackable, heals 25
  kPlain = 120,     // none of the tested flags
};
}  // namespace hub

inline Database HubDatabase() {
  auto make = [](int id, const char* name) {
    Item i;
    i.id = id;
    i.name = name;
    i.description = std::string("about ") + name;
    i.itemImage = "Items/Test";
    return i;
  };
  std::vector<Item> items;
  Item rifle = make(hub::kRifle, "Rifle");
  rifle.typeWeapon = rifle.ar = true;
  rifle.stats = {.damage = 8.5f, .balasCargador = 30, .tipoMunicion = 7, .tiempoCargarArma = 2.5f, .cadenciaDisparo = 0.1f};
  // Set after the braces on purpose: assigning the whole of `stats` puts members not named there
  // back to their defaults, a cost included.
  rifle.stats.cost = 700;
  items.push_back(rifle);
  Item pistol = make(hub::kPistol, "Pistola");
  pistol.typeWeapon = pistol.shortGun = true;
  pistol.stats = {.damage = 2, .balasCargador = 12, .tipoMunicion = 9, .tiempoCargarArma = 1.5f, .cadenciaDisparo = 0.25f};
  items.push_back(pistol);
  Item vest = make(hub::kVest, "Chaleco");
  vest.typeChaleco = true;
  vest.stats.defense = 80;
  vest.stats.nivel = 1;
  items.push_back(vest);
  Item helmet = make(hub::kHelmet, "Casco");
  helmet.typeCasco = true;
  helmet.stats.defense = 150;
  helmet.stats.nivel = 2;
  helmet.stats.cost = 500;
  items.push_back(helmet);
  // These three share name and description, so they must be told apart by id or figures. Pills and
  // food both heal 25 and differ in cost, 50 against 30.
  for (auto [id, heal, cost] : {std::tuple{hub::kBlood, 60, 150}, std::tuple{hub::kPills, 25, 50}, std::tuple{hub::kFood, 25, 30}}) {
    Item m = make(id, "Medicina");
    m.typeHealth = m.isStackable = true;
    m.stats.healthRestoration = heal;
    m.stats.cost = cost;
    items.push_back(m);
  }
  Item money = make(hub::kMoney, "Billetes");
  money.typeMoney = money.isStackable = true;
  money.stats.cantidad = 25;
  items.push_back(money);
  Item ammo = make(hub::kAmmo7, "Munición");
  ammo.typeBalas = ammo.isStackable = true;
  ammo.stats.tipoMunicion = 7;
  ammo.stats.cantidad = 30;
  ammo.stats.cost = 20;
  items.push_back(ammo);
  Item odd = make(hub::kOddAmmo, "Munición rara");
  odd.typeBalas = odd.isStackable = true;
  odd.stats.tipoMunicion = 99;
  odd.stats.cantidad = 10;
  items.push_back(odd);
  Item plain = make(hub::kPlain, "Cosa");
  plain.isStackable = true;
  items.push_back(plain);
  return Database(std::move(items));
}

struct HubFixture : ::testing::Test {
  Database db = HubDatabase();
  std::unique_ptr<Engine> engine;
  ScriptedRandom random;
  std::vector<std::string> log;

  void SetUp() override {
    // Installed before the engine exists, so that whatever looks up items while it is being built
    // finds the test items.
    SetGameDatabaseForTests(&db);
    SetLogToStderr(false);
    SetLogCapture([this](std::string_view l) { log.emplace_back(l); });
    engine = std::make_unique<Engine>(GameEngineDef());
    engine->SetRandom(&random);
  }
  void TearDown() override {
    // The engine must go before the random source it points to. Left to the destructors it would
    // be the other way round, because `random` is declared after `engine` and is destroyed before
    // it. The log capture is still in place here, so lines written while the engine shuts down are
    // recorded too.
    engine.reset();
    SetLogCapture(nullptr);
    SetLogToStderr(true);
    SetGameDatabaseForTests(nullptr);
  }
  SettingsStore& store() { return engine->store(); }

  /// The level with `extra` objects added; the house when `faseAJugar` is 1.
  void LoadLevel(nlohmann::json extra = nlohmann::json::array(), int faseAJugar = 0) {
    // Written before the scene is loaded, so the level's objects find the value when they start.
    store().SetInt(keys::kFaseAJugar, faseAJugar);
    nlohmann::json objs = nlohmann::json::parse(R"([
      {"name":"Main Camera","depth":-10,"behaviours":[{"type":"ViewCamera"}]},
      {"template":"Player","set":{"JoystickPlayer":{"joystickMovimiento":"StickMovimiento","joystickDisparo":"StickDisparo",
                                                     "accionCoger":"BotonCoger"}}},
      {"template":"InterfazNivel"},
      {"template":"ControlNivel"},
      {"name":"ZombiePendiente","tag":"Enemy"}])");
    // Extra objects are placed behind the shipped ones, so they can refer to objects of the level
    // by name.
    for (auto& e : extra) objs.push_back(e);
    std::string err;
    ASSERT_TRUE(engine->LoadSceneJson({{"objects", objs}}, "Test", &err)) << err;
    Step(2);
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine->Frame(engine->fixedStep());
  }
  InventoryEquipo* inv() { return InventoryEquipo::sharedInstanceInv.get(); }
  GUIS* gui() { return GUIS::sharedInstance.get(); }
  // Gives the first object with that name. Destroyed objects may still be listed, and skipping
  // them lets a newer object of the same name be found.
  GameObject* Obj(std::string_view name) {
    for (GameObject* o : engine->AllObjects())
      if (o->name == name && !o->IsDestroyed()) return o;
    return nullptr;
  }
  // False for a missing object as well as for a hidden one, so a misspelt name looks the same as
  // something hidden.
  bool Shown(std::string_view name) {
    GameObject* o = Obj(name);
    return o && o->activeSelf();
  }
  bool SlotShown(int n) { return inv()->FindSlot(n)->object().activeSelf(); }
  std::string Text(std::string_view name) {
    GameObject* o = Obj(name);
    UiText* t = o ? o->Get<UiText>() : nullptr;
    // The marker sets a missing object or text apart from a text that is there but empty.
    return t ? t->text : "<none>";
  }
  float Fill(std::string_view name) {
    GameObject* o = Obj(name);
    UiImage* i = o ? o->Get<UiImage>() : nullptr;
    // A negative value stands for a missing object or image, as it cannot be mistaken for an empty
    // bar at 0.
    return i ? i->fillAmount : -1.0f;
  }
  // Writes the record and refreshes the slot; the record's id is left alone. The slot must exist,
  // as neither lookup is checked. Changes made through the returned reference come after the
  // refresh and need another UpdateUI to show.
  SlotInfo& Put(int slot, int itemId, int amount, float armour = 0) {
    SlotInfo* r = inv()->Record(slot);
    r->isEmpty = false;
    r->itemId = itemId;
    r->amount = amount;
    r->amountArmour = armour;
    inv()->FindSlot(slot)->UpdateUI();
    return *r;
  }
};

}  // namespace rf::test
