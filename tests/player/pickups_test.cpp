// Pick-ups: the id in the loot name, ammunition and money on contact, the take control, a full backpack.
#include <gtest/gtest.h>

#include "core/game_database.h"
#include "core/engine_names.h"
#include "core/settings_keys.h"
#include "items/inventory_equipo.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"
#include "player/disparar_arma_equipada.h"
#include "player/joystick_player.h"
#include "player/pickups.h"

namespace rf {
namespace {

// 0 stands for "no id": it is returned when there are no digits and also when the number does not
// fit an int, as with the eleven digits here. Later digits are ignored, so "Caja 7 (12)" gives 7,
// and a "(Clone)" suffix does no harm.
TEST(LootId, FirstRunOfDigits) {
  const std::pair<const char*, int> cases[] = {{"Caja 7 (12)", 7}, {"Loot 57", 57}, {"Loot 57(Clone)", 57},
                                               {"Medicina", 0},    {"", 0},          {"x99999999999", 0},
                                               {"12abc3", 12}};
  for (auto [name, id] : cases) EXPECT_EQ(pickups::LootIdFromName(name), id) << name;
}

Item MakeItem(int id) {
  Item it;
  it.id = id;
  return it;
}

// Runs the pick-up code on a small database of five items. The game reads that database through a
// global pointer to db, so db has to outlive the engine.
struct PickupTest : ::testing::Test {
  Database db;
  std::unique_ptr<Engine> engine;
  void SetUp() override {
    Item ammo = MakeItem(90);
    ammo.typeBalas = true;
    ammo.isStackable = true;
    ammo.stats.tipoMunicion = 9;
    // What one pick-up is worth: 30 cartridges on top of the stored 100 give 130, and 50 money on
    // top of 125 gives 175.
    ammo.stats.cantidad = 30;
    Item money = MakeItem(73);
    money.typeMoney = true;
    money.isStackable = true;
    money.stats.cantidad = 50;
    Item medicine = MakeItem(57);
    medicine.typeHealth = true;
    medicine.isStackable = true;
    // The rifle is not marked stackable, so each one takes a slot of its own; the full-backpack
    // test relies on this.
    Item rifle = MakeItem(1);
    rifle.typeWeapon = true;
    Item pistol = MakeItem(10);
    pistol.typeWeapon = true;
    pistol.stats.tipoMunicion = 9;
    db = Database({ammo, money, medicine, rifle, pistol});
    SetGameDatabaseForTests(&db);
    engine = std::make_unique<Engine>(GameEngineDef());
    // Stored before the scene loads, so that the weapon, the inventory and the texts start from
    // these totals.
    engine->store().SetInt(keys::kBalas9, 100);
    engine->store().SetInt(keys::kDinero, 125);
    std::string err;
    // The survivor's trigger has a radius of 0.8, so loot dropped at x = 0.2 is in contact and
    // loot moved to x = 5 is not. The take control "coger" starts inactive.
    ASSERT_TRUE(engine->LoadSceneJson(nlohmann::json::parse(R"({"objects":[
      {"name":"player","tag":"Player","layer":9,"behaviours":[{"type":"Rigidbody","bodyType":"kinematic"},
        {"type":"CircleCollider","isTrigger":true,"radius":0.8},{"type":"JoystickPlayer","accionCoger":"coger"}]},
      {"name":"coger","active":false},
      {"name":"gun","behaviours":[{"type":"DispararArmaEquipada"}]},
      {"name":"balas9","behaviours":[{"type":"UiText"}]},
      {"name":"dinero","behaviours":[{"type":"UiText"}]},
      {"name":"inv","behaviours":[{"type":"InventoryEquipo","balas9Text":"balas9","dineroText":"dinero"}]}]})"),
                                      "Test", &err))
        << err;
    // One frame lets the behaviours start before a test drops loot or uses their shared instances.
    Step();
  }
  void TearDown() override {
    // The engine goes first, so that its objects are gone before the database pointer is cleared.
    engine.reset();
    SetGameDatabaseForTests(nullptr);
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine->Frame(engine->fixedStep());
  }
  // The tag and the trigger collider make the object loot; the number in its name decides which
  // item it is.
  GameObject* Drop(const char* name, Vec2 at) {
    GameObject* o = engine->CreateObject(name);
    o->SetTag("Loot");
    o->SetPosition(at);
    o->AddBehaviour("CircleCollider");
    o->Get<CircleCollider>()->isTrigger = true;
    return o;
  }
  JoystickPlayer& P() { return *JoystickPlayer::sharedInstance.get(); }
  // The control is usually inactive and a plain Find might miss it, hence the search that includes
  // inactive objects.
  bool TakeShown() { return engine->FindIncludingInactive("coger")->activeSelf(); }
};

TEST_F(PickupTest, CartridgesAreAddedToTheStoredTotalAtOnce) {
  Drop("Loot 90", {0.2f, 0});
  Step(2);
  EXPECT_EQ(engine->store().GetInt(keys::kBalas9), 130);
  // The total lives in three places, the store, the weapon and the text, and all of them must
  // agree after a pick-up.
  EXPECT_EQ(DispararArmaEquipada::sharedInstance->municion9, 130);
  EXPECT_EQ(engine->Find("balas9")->Get<UiText>()->text, "130");
  EXPECT_EQ(engine->Find("Loot 90"), nullptr) << "taken";
  EXPECT_FALSE(TakeShown());
}

TEST_F(PickupTest, MoneyStartsFromTheStoredValue) {
  // Were this the base, the result would be 10049 instead of 125 + 50 = 175; the pick-up also
  // overwrites the in-memory value.
  InventoryEquipo::sharedInstanceInv->dinero = 9999;  // the in-memory money is not the base
  Drop("Loot 73", {0.2f, 0});
  Step(2);
  EXPECT_EQ(engine->store().GetInt(keys::kDinero), 175);
  EXPECT_EQ(InventoryEquipo::sharedInstanceInv->dinero, 175);
  EXPECT_EQ(engine->Find("dinero")->Get<UiText>()->text, "175");
  EXPECT_EQ(engine->Find("Loot 73"), nullptr);
}

TEST_F(PickupTest, OtherItemsWaitForTheTakeControl) {
  GameObject* med = Drop("Loot 57", {0.2f, 0});
  Step(2);
  EXPECT_TRUE(TakeShown());
  EXPECT_EQ(P().lootId, 57);
  med->SetPosition({5, 0});  // walk away
  Step(2);
  EXPECT_FALSE(TakeShown());
  EXPECT_NE(engine->Find("Loot 57"), nullptr) << "it stays";
  med->SetPosition({0.2f, 0});
  Step(2);
  // Contact alone only records the loot and shows the control; this call is what moves the item
  // into the inventory.
  P().RecogerObjeto();
  Step();
  EXPECT_EQ(engine->Find("Loot 57"), nullptr);
  SlotInfo* r = InventoryEquipo::sharedInstanceInv->FindItemInInventory(57);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->amount, 1);
  // What was picked up is saved at once: a quit now keeps it.
  EXPECT_EQ(engine->store().GetString(keys::kInventory), InventoryEquipo::sharedInstanceInv->jsonString);
  // The comparison above would also hold if both strings were equally stale, so the new item is
  // looked for in the saved text itself.
  EXPECT_NE(engine->store().GetString(keys::kInventory).find("\"itemId\":57"), std::string::npos);
}

TEST_F(PickupTest, FullBackpackLeavesTheObjectInReach) {
  // Twenty rifles fill every backpack slot, and the medicine has no stack of its own to join, so
  // taking it must fail.
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(InventoryEquipo::sharedInstanceInv->AddItem(1));
  Drop("Loot 57", {0.2f, 0});
  Step(2);
  P().RecogerObjeto();
  Step();
  EXPECT_NE(engine->Find("Loot 57"), nullptr);
  // A failed take keeps the recorded object and the control, so nothing is lost from the floor.
  EXPECT_TRUE(P().lootObject);
  EXPECT_TRUE(TakeShown());
  EXPECT_EQ(InventoryEquipo::sharedInstanceInv->FindItemInInventory(57), nullptr);
}

TEST_F(PickupTest, UnknownIdOnlyRecordsTheObject) {
  // 404 is not in the database, so the item's kind is unknown: nothing is added, yet the id is
  // still recorded and the object stays.
  Drop("Loot 404", {0.2f, 0});
  Step(2);
  EXPECT_EQ(P().lootId, 404);
  EXPECT_NE(engine->Find("Loot 404"), nullptr);
  EXPECT_EQ(engine->store().GetInt(keys::kBalas9), 100);
}

}  // namespace
}  // namespace rf
