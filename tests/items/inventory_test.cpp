// The self-building inventory manager: places made from the slot template, the shared document,
// and what a short or unreadable document leaves.
#include "items/inventory.h"
#include "player/game_fixture.h"

namespace rf::test {
namespace {

struct SelfBuildingInventoryTest : GameFixture {
  Template slotTemplate{"TestSlot", "test", nlohmann::json::parse(R"({"name":"Slot","behaviours":[{"type":"Slot"}],
      "children":[{"name":"Picture","active":false,"behaviours":[{"type":"UiImage"}],
                   "children":[{"name":"Count","behaviours":[{"type":"UiText"}]}]}]})")};

  Inventory* Load(int capacity) {
    nlohmann::json objs = nlohmann::json::parse(R"([{"name":"Panel"},
        {"name":"Manager","behaviours":[{"type":"Inventory","InventoryPanel":"Panel"}]}])");
    objs[1]["behaviours"][0]["capacity"] = capacity;
    std::string err;
    EXPECT_TRUE(engine->LoadSceneJson({{"objects", objs}}, "Test", &err)) << err;
    Inventory* inv = nullptr;
    for (GameObject* o : engine->AllObjects())
      if (auto* i = o->Get<Inventory>()) inv = i;
    inv->slotTemplate.tmpl = &slotTemplate;
    inv->database = &db;
    Step();
    return inv;
  }
  GameObject* Panel() {
    for (GameObject* o : engine->AllObjects())
      if (o->name == "Panel") return o;
    return nullptr;
  }
};

TEST_F(SelfBuildingInventoryTest, WithoutADocumentItBuildsItsPlacesAndTakesItemOne) {
  Inventory* inv = Load(10);
  ASSERT_EQ(inv->slotInfoList.size(), 10u);
  EXPECT_EQ(Panel()->children().size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(inv->slotInfoList[size_t(i)]->id, i);
  EXPECT_EQ(inv->slotInfoList[0]->itemId, kRifle);
  EXPECT_EQ(inv->slotInfoList[0]->amount, 1);
  EXPECT_TRUE(inv->FindSlot(0)->itemImage->activeSelf());
  EXPECT_TRUE(inv->slotInfoList[1]->isEmpty);
  EXPECT_FALSE(store().HasKey(keys::kInventory));  // only its own list changed until it saves
}

TEST_F(SelfBuildingInventoryTest, StacksOverAllPlacesAndSavesItsOwnCount) {
  Inventory* inv = Load(3);
  for (int i = 0; i < 22; ++i) inv->AddItem(kFood);
  EXPECT_EQ(inv->slotInfoList[1]->amount, 20);
  EXPECT_EQ(inv->slotInfoList[2]->amount, 2);
  EXPECT_FALSE(inv->AddItem(kVest2));  // no place left
  inv->TestSave();
  InventoryWrapper w;
  ASSERT_TRUE(json::Read(store().GetString(keys::kInventory), w, "inventory").ok());
  EXPECT_EQ(w.slotInfoList.size(), 3u);
}

TEST_F(SelfBuildingInventoryTest, AShortOrUnreadableDocumentGivesEveryPlaceARecordAndIsKeptAside) {
  struct Case {
    const char* what;
    std::string doc;
    int kept;  // places restored from the document
  };
  InventoryWrapper five;
  for (int i = 0; i < 5; ++i) {
    SlotInfo r = SlotInfo::Empty(i);
    if (i == 3) {
      r.isEmpty = false;
      r.itemId = kFood;
      r.amount = 4;
    }
    five.slotInfoList.push_back(r);
  }
  for (const Case& c : {Case{"five records for ten places", json::Write(five), 5}, Case{"not JSON", "{\"slotInf", 0}}) {
    SCOPED_TRACE(c.what);
    SetUp();
    store().SetString(keys::kInventory, c.doc);
    Inventory* inv = Load(10);
    ASSERT_EQ(inv->slotInfoList.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(inv->slotInfoList[size_t(i)]->id, i);
    EXPECT_EQ(!inv->slotInfoList[3]->isEmpty, c.kept > 3);
    EXPECT_EQ(store().GetString(InventoryEquipo::kClaveInventarioDanado), c.doc);
    int lines = 0;
    for (auto& l : log) lines += l.rfind("inventory: saved document damaged", 0) == 0;
    EXPECT_EQ(lines, 1);
    TearDown();
  }
}

}  // namespace
}  // namespace rf::test
