// The self-building inventory manager: places made from the slot template, the shared document,
// and what a short or unreadable document leaves.
#include "items/inventory.h"
#include "player/game_fixture.h"

namespace rf::test {
namespace {

// Loads a scene holding just a panel and a manager, with the capacity chosen by each test. The
// slot template gives every place a picture and a count text, the picture inactive until the place
// shows an item.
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
    // The template and the database must be set before Step, which runs the frame in which the
    // manager builds its places from them.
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
  // Each place built becomes a child of the panel, so the child count must equal the capacity.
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
  // Place 0 already holds the starting rifle. Cans 1 to 20 fill place 1 and cans 21 and 22 go to
  // place 2, so all three places are taken when the vest is tried.
  for (int i = 0; i < 22; ++i) inv->AddItem(kFood);
  EXPECT_EQ(inv->slotInfoList[1]->amount, 20);
  EXPECT_EQ(inv->slotInfoList[2]->amount, 2);
  EXPECT_FALSE(inv->AddItem(kVest2));  // no place left
  inv->TestSave();
  InventoryWrapper w;
  ASSERT_TRUE(json::Read(store().GetString(keys::kInventory), w, "inventory").ok());
  // The saved list has as many records as this manager has places, 3 here, not the 80 of the other
  // inventory.
  EXPECT_EQ(w.slotInfoList.size(), 3u);
}

TEST_F(SelfBuildingInventoryTest, AShortOrUnreadableDocumentGivesEveryPlaceARecordAndIsKeptAside) {
  struct Case {
    const char* what;
    std::string doc;
    bool foodKept;  // place 3 keeps its four cans
    bool damaged;   // kept aside with one log line
  };
  // Builds a document whose ids match their positions, with four units of the given item in record
  // 3. With fewer than four records that item would be absent.
  auto document = [](int records, int itemInPlace3) {
    InventoryWrapper w;
    for (int i = 0; i < records; ++i) {
      SlotInfo r = SlotInfo::Empty(i);
      if (i == 3) {
        r.isEmpty = false;
        r.itemId = itemInPlace3;
        r.amount = 4;
      }
      w.slotInfoList.push_back(r);
    }
    return json::Write(w);
  };
  const std::string ten = document(10, kFood);
  // Cutting the text where record 5 begins leaves records 0 to 4 whole, so the food in 3 can be
  // salvaged. A longer document is not damage: the first ten of 80 records are used and nothing is
  // logged or put aside.
  const Case cases[] = {
      {"five records for ten places", document(5, kFood), true, true},
      {"not JSON", "{\"slotInf", false, true},
      {"cut off after place 4: the whole records are salvaged", ten.substr(0, ten.find("{\"id\":5")), true, true},
      {"place 3 holds an item the game does not have", document(10, 9999), false, true},
      {"the survivor's 80 records for ten places", document(80, kFood), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    store().SetString(keys::kInventory, c.doc);
    Inventory* inv = Load(10);
    ASSERT_EQ(inv->slotInfoList.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(inv->slotInfoList[size_t(i)]->id, i);
    // Place 3 is filled only when its record was readable and its item is known; with item 9999 it
    // must come back empty.
    EXPECT_EQ(!inv->slotInfoList[3]->isEmpty, c.foodKept);
    if (c.foodKept) {
      EXPECT_EQ(inv->slotInfoList[3]->amount, 4);
    }
    EXPECT_EQ(store().GetString(InventoryEquipo::kClaveInventarioDanado), c.damaged ? c.doc : std::string());
    int lines = 0;
    for (auto& l : log) lines += l.rfind("inventory: saved document damaged", 0) == 0;
    // Too few records count as damage just as broken text does, and each damaged document gives a
    // single line.
    EXPECT_EQ(lines, c.damaged ? 1 : 0);
    TearDown();
  }
}

}  // namespace
}  // namespace rf::test
