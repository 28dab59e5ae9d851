// The player inventory: adding and stacking, removing, the slot refresh, death, and the saved
// document (round trip and damaged documents).
#include "player/game_fixture.h"

#include "platform/content/json_record.h"

namespace rf::test {
namespace {

using InventoryTest = GameFixture;

// Copies the records themselves, not the pointers in slotInfoList, so a later change to the
// inventory cannot alter a snapshot taken earlier. Two snapshots can then be compared with ==.
std::vector<SlotInfo> Snapshot(InventoryEquipo& inv) {
  std::vector<SlotInfo> out;
  for (auto& r : inv.slotInfoList) out.push_back(*r);
  return out;
}

TEST_F(InventoryTest, ANewGameHasEightyEmptySlotsThePistolNoMedicineAndFullHealth) {
  LoadScene();
  ASSERT_EQ(inv()->slotInfoList.size(), 80u);
  for (int i = 0; i < 80; ++i) {
    const SlotInfo& r = *inv()->slotInfoList[size_t(i)];
    EXPECT_EQ(r.id, i);
    EXPECT_TRUE(r.isEmpty);
    EXPECT_EQ(r.itemId, -1);
    // An empty record still carries its stack limit of 20; emptiness is told by isEmpty and an
    // itemId of -1.
    EXPECT_EQ(r.maxAmount, 20);
  }
  EXPECT_EQ(store().GetInt(keys::kArmaEquipadaActual), 10);
  EXPECT_EQ(store().GetInt(keys::kMedicinaEquipadaActual), -1);
  EXPECT_FLOAT_EQ(store().GetFloat(keys::kMaxVidaPlayer), 100.0f);
  EXPECT_FLOAT_EQ(player()->vidaPlayer, 100.0f);
  EXPECT_FLOAT_EQ(player()->maxVidaPlayer, 100.0f);
}

TEST_F(InventoryTest, StackingFillsTheFirstStackThenOpensTheNextBackpackSlot) {
  LoadScene();
  // The 21st can finds slot 0 at its limit of 20 and opens slot 1, so 25 cans end as 20 and 5.
  for (int i = 0; i < 25; ++i) ASSERT_TRUE(inv()->AddItem(kFood));
  EXPECT_EQ(inv()->Record(0)->amount, 20);
  EXPECT_EQ(inv()->Record(1)->amount, 5);
  EXPECT_TRUE(inv()->Record(2)->isEmpty);
}

TEST_F(InventoryTest, AStackOutsideTheBackpackIsNotToppedUp) {
  LoadScene();
  // Both stacks have room for 17 more cans, yet the new can must open slot 0: neither slot belongs
  // to the backpack, so AddItem may not use them.
  Put(45, kFood, 3);
  Put(30, kFood, 3);
  ASSERT_TRUE(inv()->AddItem(kFood));
  EXPECT_EQ(inv()->Record(0)->amount, 1);
  EXPECT_EQ(inv()->Record(45)->amount, 3);
  EXPECT_EQ(inv()->Record(30)->amount, 3);
}

TEST_F(InventoryTest, AFullBackpackRefusesAndChangesNothing) {
  LoadScene();
  // Even slots hold a full stack of 20 cans and odd slots one vest, which takes no second one.
  // That leaves neither an empty slot nor a stack with room.
  for (int i = 0; i < 20; ++i) Put(i, i % 2 ? kVest2 : kFood, i % 2 ? 1 : 20, 50);
  const auto before = Snapshot(*inv());
  EXPECT_FALSE(inv()->AddItem(kFood));
  EXPECT_FALSE(inv()->AddItem(kVest2));
  EXPECT_FALSE(inv()->AddItem(12345));  // unknown id
  // Comparing all 80 records, not just the backpack, shows that a refused item leaves no partial
  // change anywhere.
  EXPECT_EQ(Snapshot(*inv()), before);
}

TEST_F(InventoryTest, PerUnitValuesAreSetNotAdded) {
  LoadScene();
  inv()->AddItem(kAmmoBox);
  inv()->AddItem(kAmmoBox);
  EXPECT_EQ(inv()->Record(0)->amount, 2);
  // amountArmour describes one unit of the stack, so two boxes of 25 still read 25, not 50.
  EXPECT_FLOAT_EQ(inv()->Record(0)->amountArmour, 25.0f);
  inv()->AddItem(kVest2);
  EXPECT_FLOAT_EQ(inv()->Record(1)->amountArmour, 50.0f);
}

TEST_F(InventoryTest, RemovingTheLastMedicineUnequipsItOnlyThroughTheMedicineAwarePaths) {
  LoadScene();
  Put(25, kMedicine, 1);
  store().SetInt(keys::kMedicinaEquipadaActual, kMedicine);
  // Given a record, RemoveItem empties it but leaves the equipped-medicine key as it was; a caller
  // on this path must clear the key itself.
  inv()->RemoveItem(kMedicine, inv()->Record(25));
  EXPECT_TRUE(inv()->Record(25)->isEmpty);
  EXPECT_EQ(store().GetInt(keys::kMedicinaEquipadaActual), kMedicine);

  Put(25, kMedicine, 1);
  // Given only the item id, RemoveItem finds the record and also resets the key to -1. The key
  // still holds the medicine from the first half, so it need not be set again.
  inv()->RemoveItem(kMedicine);
  EXPECT_TRUE(inv()->Record(25)->isEmpty);
  EXPECT_EQ(store().GetInt(keys::kMedicinaEquipadaActual), -1);
}

TEST_F(InventoryTest, SlotRefreshShowsRoundedDurabilityAndDropsWornOutArmour) {
  LoadScene(true, /*slotObjects=*/true);
  Slot* slot = inv()->FindSlot(4);
  ASSERT_NE(slot, nullptr);
  struct Case {
    float armour;
    const char* shown;  // null: hidden
  };
  // Halves round to the even neighbour: 12.5 shows 12 and 13.5 shows 14. A remainder of 0.4 still
  // shows "0", while exactly 0 hides the text but keeps the item.
  for (Case c : {Case{12.5f, "12"}, Case{13.5f, "14"}, Case{0.4f, "0"}, Case{0.0f, nullptr}}) {
    Put(4, kVest2, 1, c.armour);
    slot->UpdateUI();
    EXPECT_TRUE(slot->itemImage->activeSelf());
    EXPECT_EQ(slot->itemImage->Get<UiImage>()->sprite, "Items/Armadura");
    if (c.shown) {
      EXPECT_TRUE(slot->amountArmourText->object().activeSelf()) << c.armour;
      EXPECT_EQ(slot->amountArmourText->text, c.shown);
    } else {
      EXPECT_FALSE(slot->amountArmourText->object().activeSelf());
    }
  }
  // Only below zero does the vest count as worn out. UpdateUI then empties the record itself, so a
  // refresh can change the inventory and not just the picture.
  Put(4, kVest2, 1, -0.5f);
  slot->UpdateUI();
  EXPECT_TRUE(inv()->Record(4)->isEmpty);
  EXPECT_FALSE(slot->itemImage->activeSelf());
}

TEST_F(InventoryTest, EmptyingTheWeaponSlotEquipsTheDefaultPistol) {
  store().SetInt(keys::kBalas7, 50);
  LoadScene(true, true);
  Put(26, kRifle, 1);
  // A new game already starts with weapon 10, so the rifle is reported as equipped first.
  // Otherwise the last check could pass without the removal having done anything.
  gun()->InformarArmaEquipada(kRifle);
  inv()->RemoveItem(kRifle);
  EXPECT_EQ(store().GetInt(keys::kArmaEquipadaActual), 10);
}

TEST_F(InventoryTest, DeathEmptiesExactlyTheCarriedSlots) {
  LoadScene();
  // These are samples of the backpack (0 to 19) and the worn or equipped slots 20 to 22 and 24 to
  // 26. Slots 23, 27, 33 and 61, filled below, must survive.
  for (int s : {0, 7, 19, 20, 21, 22, 24, 25, 26}) Put(s, kFood, 2);
  Put(23, kFood, 1);
  Put(27, kFood, 1);
  Put(33, kFood, 1);
  Put(61, kFood, 1);
  inv()->VaciarInventarioAlMorir();
  // The loop covers all 80 slots, so it also catches an item that turns up in a slot the test
  // never filled.
  for (int s = 0; s < 80; ++s) {
    const bool kept = s == 23 || s == 27 || s == 33 || s == 61;
    EXPECT_EQ(inv()->Record(s)->isEmpty, !kept) << "slot " << s;
  }
}

TEST_F(InventoryTest, TheSavedDocumentIsCompactInOrderAndReadsBackTheSame) {
  LoadScene();
  Put(0, kFood, 7);
  Put(21, kVest2, 1, 47.2f);
  Put(25, kMedicine, 3);
  Put(26, kRifle, 1);
  Put(44, kAmmoBox, 2, 25);
  inv()->Record(9)->amountArmour = 0.1f;  // odd but kept as is
  inv()->SaveInventory();
  const std::string doc = store().GetString(keys::kInventory);
  // With a start position of 0, rfind can match only at the very beginning, so this is a "starts
  // with" test that yields 0 on success. The expected text also fixes the member order and writes
  // a whole float as 0.
  EXPECT_EQ(doc.rfind(R"({"slotInfoList":[{"id":0,"isEmpty":false,"itemId":60,"amount":7,"maxAmount":20,"amountArmour":0},)", 0), 0u)
      << doc.substr(0, 120);
  EXPECT_EQ(doc.find(' '), std::string::npos);
  const auto saved = Snapshot(*inv());

  // The next scene: a new engine reading the same store content.
  std::string text = doc;
  // SetUp starts the fixture over, so the document is put back by hand before the scene loads and
  // reads it.
  SetUp();
  store().SetString(keys::kInventory, text);
  // Must be in the store before the load: the rifle found in slot 26 takes its ammunition from
  // this key, giving the 40 checked below.
  store().SetInt(keys::kBalas7, 40);
  LoadScene();
  EXPECT_EQ(Snapshot(*inv()), saved);
  // The test never wrote these two keys; the load derives the weapon from slot 26 and the medicine
  // from slot 25.
  EXPECT_EQ(store().GetInt(keys::kArmaEquipadaActual), kRifle);
  EXPECT_EQ(store().GetInt(keys::kMedicinaEquipadaActual), kMedicine);
  EXPECT_TRUE(player()->tipoArmaRifle);
  EXPECT_EQ(gun()->currentAmmunition, 40);
  EXPECT_TRUE(log.empty());
}

// A valid document with records 0..n-1, record 2 holding food.
nlohmann::json Document(int n) {
  InventoryWrapper w;
  for (int i = 0; i < n; ++i) {
    SlotInfo r;
    r.id = i;
    // EmptySlot leaves the id alone, so each record keeps the id of its position, which the
    // damaged cases below rely on.
    r.EmptySlot();
    if (i == 2) r = SlotInfo{2, false, kFood, 5, 20, 0};
    w.slotInfoList.push_back(r);
  }
  return nlohmann::json::parse(json::Write(w));
}

TEST_F(InventoryTest, DamagedDocumentsKeepTheReadableRecordsAndNeverSaveGarbage) {
  struct Case {
    const char* what;
    std::string doc;
    bool foodKept;     // record 2 survives
    int emptiedSlot;   // a slot that must be a fresh empty record (-1: none to check)
  };
  nlohmann::json wrongId = Document(80);
  wrongId["slotInfoList"][5]["id"] = 7;
  // The untouched record is empty already. Marking it as filled gives the later check that slot 5
  // was emptied something to prove.
  wrongId["slotInfoList"][5]["isEmpty"] = false;
  nlohmann::json wrongType = Document(80);
  wrongType["slotInfoList"][6] = {{"id", 6}, {"isEmpty", false}, {"itemId", "sixty"}, {"amount", 2}};
  nlohmann::json tooMany = Document(80);
  // The 81st record must be dropped, and though nothing in the first 80 is lost, the document
  // still counts as damaged.
  tooMany["slotInfoList"].push_back(tooMany["slotInfoList"][0]);
  std::string badByte = Document(80).dump();
  // The searched text is 8 characters long and offset 7 is its comma, so the text becomes "id":40#
  // and no longer parses. Records before it, such as the food in 2, must still be recovered.
  badByte[badByte.find("\"id\":40,") + 7] = '#';  // one damaged byte in record 40
  nlohmann::json negative = Document(80);
  negative["slotInfoList"][7] = {{"id", 7}, {"isEmpty", false}, {"itemId", kFood}, {"amount", -4}, {"maxAmount", 20}};
  nlohmann::json unknown = Document(80);
  unknown["slotInfoList"][8] = {{"id", 8}, {"isEmpty", false}, {"itemId", 4242}, {"amount", 1}, {"maxAmount", 20}};
  const Case cases[] = {
      {"not JSON", "{\"slotInfoList\":[{\"id\":0,", false, 0},
      {"not the inventory shape", "[1,2,3]", false, 0},
      {"fewer than 80 records", Document(40).dump(), true, 60},
      {"a record with another slot's id", wrongId.dump(), true, 5},
      {"a member of the wrong type", wrongType.dump(), true, 6},
      {"more than 80 records", tooMany.dump(), true, -1},
      {"one damaged byte (not JSON any more)", badByte, true, 40},
      {"a negative amount", negative.dump(), true, 7},
      {"an item the game does not have", unknown.dump(), true, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh fixture, closed by the TearDown at the end of the loop, so neither
    // the log nor the store carries over from the case before.
    SetUp();
    store().SetString(keys::kInventory, c.doc);
    LoadScene();
    ASSERT_EQ(inv()->slotInfoList.size(), 80u);
    for (int i = 0; i < 80; ++i) EXPECT_EQ(inv()->Record(i)->id, i);
    EXPECT_EQ(!inv()->Record(2)->isEmpty, c.foodKept);
    if (c.emptiedSlot >= 0) {
      const SlotInfo& e = *inv()->Record(c.emptiedSlot);
      EXPECT_TRUE(e.isEmpty);
      EXPECT_EQ(e.itemId, -1);
      EXPECT_EQ(e.maxAmount, 20);
    }
    int lines = 0;
    // Each comparison adds 0 or 1. One damaged document must give exactly one such line, however
    // many records were bad.
    for (auto& l : log) lines += l.rfind("inventory: saved document damaged", 0) == 0;
    EXPECT_EQ(lines, 1);
    // The damaged text is kept beside the repaired document.
    EXPECT_EQ(store().GetString(InventoryEquipo::kClaveInventarioDanado), c.doc);

    // Saving after the repair must write 80 readable records and leave the damaged text that was
    // put aside untouched.
    inv()->SaveInventory();
    InventoryWrapper back;
    EXPECT_TRUE(json::Read(store().GetString(keys::kInventory), back, "inventory").ok());
    EXPECT_EQ(back.slotInfoList.size(), 80u);
    EXPECT_EQ(store().GetString(InventoryEquipo::kClaveInventarioDanado), c.doc);
    TearDown();
  }
}

TEST_F(InventoryTest, AnInventoryThatWasNeverLoadedIsNotSaved) {
  LoadScene(false);
  InventoryEquipo& fresh = *engine->CreateObject("Late")->Add<InventoryEquipo>();
  store().SetString(keys::kInventory, Document(80).dump());
  // This inventory was added by hand and has not read the document. Writing its list now would
  // replace a good save, so the call must leave the key alone.
  fresh.SaveInventory();
  EXPECT_EQ(store().GetString(keys::kInventory), Document(80).dump());
}

}  // namespace
}  // namespace rf::test
