// Loot containers: the unit counts of each type, what a roll puts into the loot slots, storing what
// is left when the survivor walks away and getting it back on the next visit.
#include "items/abrir_inventario_cofre.h"
#include "items/cajas.h"
#include "items/hub_fixture.h"
#include "items/inventory_link.h"
#include "platform/input/input_script.h"
#include "platform/content/json_record.h"

namespace rf::test {
namespace {

// Checks the number of units for a container type and a draw r by calling the table directly,
// without a level. The rows sit on both sides of the steps where the result changes.
TEST(LootRollTable, UnitsByTypeAndDraw) {
  struct Case {
    int tipo, r, units;
  };
  // For type 1, draws up to 74 give one unit and 75 already gives two. Type 10 steps from 1 to 2
  // at 65 and from 4 to 5 at 90. Types 5, 0 and 3 give 12, and 170 gives 0 because its contents do
  // not come from this table.
  for (const Case& c : {Case{1, 0, 1}, Case{1, 74, 1}, Case{1, 75, 2}, Case{1, 99, 7},
                        Case{2, 0, 4}, Case{2, 97, 9}, Case{2, 98, 10},
                        Case{10, 64, 1}, Case{10, 65, 2}, Case{10, 89, 4}, Case{10, 90, 5}, Case{10, 99, 7},
                        Case{5, 0, 12}, Case{0, 50, 12}, Case{3, 99, 12}, Case{170, 50, 0}})
    EXPECT_EQ(loot::UnidadesPorTirada(c.tipo, c.r), c.units) << "type " << c.tipo << " r " << c.r;
}

struct LootContainerTest : HubFixture {
  // A container at the origin with its use button, away from the survivor.
  void LoadWithContainer(int tipo, int id = 7) {
    // The tests call the trigger methods or Entrar and Salir themselves, so the distance from the
    // survivor keeps real contact from adding visits of its own.
    LoadLevel(nlohmann::json::array({{{"name", "Caja"},
                                      {"position", {40, 40}},
                                      {"behaviours",
                                       {{{"type", "AbrirInventarioCofre"}, {"idCajaLoot", id}, {"tipoLoot", tipo},
                                         {"botonUsar", "BotonUsarLoot"}}}}}}));
  }
  AbrirInventarioCofre* caja() { return Obj("Caja")->Get<AbrirInventarioCofre>(); }
  GameObject& player() { return *Obj("Player"); }
  // Copies the twelve loot records, slots 28 to 39, so element k is slot 28 + k. Being copies,
  // they do not follow later changes to the inventory.
  std::vector<SlotInfo> Loot() {
    std::vector<SlotInfo> out;
    for (int id = 28; id <= 39; ++id) out.push_back(*inv()->Record(id));
    return out;
  }
  // Adds the amounts over the loot slots, so a test need not care whether equal items were stacked
  // in one slot or spread over several.
  int Units(int itemId) {
    int n = 0;
    for (const SlotInfo& r : Loot()) n += r.itemId == itemId ? r.amount : 0;
    return n;
  }
};

TEST_F(LootContainerTest, TheSurvivorsTwoCollidersLoadAndStoreTheContentsOncePerVisit) {
  LoadWithContainer(1);
  // The first draw is the roll and the others pick the items: 80 gives three units for type 1,
  // here two of blood and one of pills.
  random.draws = {80, hub::kBlood, hub::kBlood, hub::kPills};
  caja()->OnTriggerEnter(player());  // the trigger circle arrives
  caja()->OnTriggerEnter(player());  // then the body
  EXPECT_TRUE(Shown("BotonUsarLoot"));
  EXPECT_EQ(Units(hub::kBlood), 2);
  EXPECT_EQ(Units(hub::kPills), 1);
  // Two colliders entered, so the first leave must not store anything. Only the second one, when
  // no collider is left inside, empties the slots and hides the button.
  caja()->OnTriggerLeave(player());  // the body leaves first: still in reach
  EXPECT_EQ(Units(hub::kBlood), 2);
  caja()->OnTriggerLeave(player());
  EXPECT_FALSE(Shown("BotonUsarLoot"));
  EXPECT_EQ(Units(hub::kBlood), 0);
  // The second visit brings back what was left, without rolling again.
  random.draws = {99, hub::kRifle};
  // A new roll would take 99, which means seven units for type 1, and start with a rifle. No rifle
  // and the old amounts show that the stored contents were used.
  caja()->OnTriggerEnter(player());
  EXPECT_EQ(Units(hub::kBlood), 2);
  EXPECT_EQ(Units(hub::kPills), 1);
  EXPECT_EQ(Units(hub::kRifle), 0);
  // The second visit must find the record of the first, not add another with the same id.
  EXPECT_EQ(inv()->cajasList.size(), 1u);
}

TEST_F(LootContainerTest, AnotherTypeOnlySeesThePlayerTag) {
  LoadWithContainer(1);
  GameObject* zombie = Obj("ZombiePendiente");
  caja()->OnTriggerEnter(*zombie);
  EXPECT_FALSE(caja()->abierto);
  EXPECT_FALSE(Shown("BotonUsarLoot"));
}

TEST_F(LootContainerTest, FoodContainersDrawFromTheMedicineRange) {
  LoadWithContainer(10);
  // The roll of 90 asks for five units of type 10, so five item draws follow it.
  random.draws = {90, hub::kBlood, hub::kPills, hub::kFood, hub::kBlood, hub::kPills};  // 5 units
  // Drops the ranges recorded while the level loaded, so that index 0 below is the container's
  // roll.
  random.ranges.clear();
  caja()->Entrar();
  // One range for the roll plus one for each of the five units.
  ASSERT_EQ(random.ranges.size(), 6u);
  EXPECT_EQ(random.ranges[0], std::make_pair(0, 99));
  for (size_t k = 1; k < 6; ++k) EXPECT_EQ(random.ranges[k], std::make_pair(50, 64));
  int units = 0;
  for (const SlotInfo& r : Loot()) {
    if (r.isEmpty) continue;
    EXPECT_GE(r.itemId, 50);
    EXPECT_LE(r.itemId, 64);
    units += r.amount;
  }
  // Counts units, not slots, since repeated draws of blood and pills may share a slot.
  EXPECT_EQ(units, 5);
}

TEST_F(LootContainerTest, TheGeneralDrawRedrawsTheLaunchersOnce) {
  LoadWithContainer(1);
  // A roll of 0 gives one unit. The item draw 18 is refused and drawn again, and the rifle that
  // follows is kept.
  random.draws = {0, 18, hub::kRifle};
  random.ranges.clear();
  caja()->Entrar();
  EXPECT_EQ(Units(hub::kRifle), 1);
  // The roll, the refused draw and its replacement. The redraw uses the same full range as the
  // first, and the refused item leaves no unit behind.
  ASSERT_EQ(random.ranges.size(), 3u);
  EXPECT_EQ(random.ranges[1], std::make_pair(1, 148));
  EXPECT_EQ(random.ranges[2], std::make_pair(1, 148));
}

TEST_F(LootContainerTest, TheStarterCrateHoldsBloodAVestAtFullDurabilityAndTheRifle) {
  // The unit table gives 0 for type 170, so what is found here is fixed contents and no draws are
  // prepared.
  LoadWithContainer(170);
  caja()->Entrar();
  EXPECT_EQ(Units(hub::kBlood), 2);
  EXPECT_EQ(Units(hub::kVest), 1);
  EXPECT_EQ(Units(hub::kRifle), 1);  // item 4, added by the load after the roll
  for (const SlotInfo& r : Loot())
    if (r.itemId == hub::kVest) {
      EXPECT_FLOAT_EQ(r.amountArmour, 80.0f);
    }
}

TEST_F(LootContainerTest, WhatIsLeftComesBackAsItWasStored) {
  LoadWithContainer(1);
  random.draws = {0, hub::kPlain};
  caja()->Entrar();
  // Arrange the loot slots as the survivor left them.
  for (int id = 28; id <= 39; ++id) inv()->Record(id)->EmptySlot();
  // The halves are chosen to show the rounding: 37.5 is stored as 38 and 36.5 as 36, so a tie goes
  // to the even number.
  Put(28, hub::kVest, 1, 37.5f);
  Put(29, hub::kHelmet, 1, 36.5f);
  Put(30, hub::kAmmo7, 3, 12.0f);  // a box that carried another quantity
  caja()->Salir();
  // Each row of contenido holds the item id in column 0, the amount in column 1 and the rounded
  // amountArmour in column 2. An id of -1 marks a row without an item.
  const Cajas& rec = inv()->cajasList.back();
  EXPECT_EQ(rec.contenido[0][2], 38);
  EXPECT_EQ(rec.contenido[1][2], 36);
  EXPECT_EQ(rec.contenido[2][1], 3);
  for (int j = 3; j < 12; ++j) EXPECT_EQ(rec.contenido[size_t(j)][0], -1);
  for (const SlotInfo& r : Loot()) EXPECT_TRUE(r.isEmpty);

  caja()->Entrar();
  // Vest and helmet return with the rounded whole numbers, not with the 37.5 and 36.5 they had
  // before the visit ended.
  EXPECT_FLOAT_EQ(inv()->Record(28)->amountArmour, 38.0f);
  EXPECT_FLOAT_EQ(inv()->Record(29)->amountArmour, 36.0f);
  EXPECT_EQ(inv()->Record(30)->amount, 3);
  EXPECT_FLOAT_EQ(inv()->Record(30)->amountArmour, 30.0f);  // the database's quantity again
}

// What is taken from a container is in the saved inventory in the frame it is taken, and what is left
// in the container's slots is not: a game continued after a quit has the one, not both.
TEST_F(LootContainerTest, WhatIsTakenIsSavedAtOnceAndWhatIsLeftStaysTheContainers) {
  LoadWithContainer(170);
  caja()->Entrar();
  gui()->AbrirContenedorLoot();
  Step();
  // Copied before the drag, because the move changes the record in slot 28 and the comparisons
  // below need what it held.
  const SlotInfo taken = *inv()->Record(28);
  ASSERT_FALSE(taken.isEmpty);
  ASSERT_TRUE(SlotDragHandler());
  // Moves loot slot 28 to backpack slot 0. The save is read straight afterwards, without another
  // Step or a call to Save, so the move itself must have written it.
  ASSERT_TRUE(SlotDragHandler()(28, 0));
  InventoryWrapper saved;
  ASSERT_TRUE(json::Read(store().GetString(keys::kInventory), saved, "inventory").ok());
  ASSERT_EQ(saved.slotInfoList.size(), 80u);
  EXPECT_EQ(saved.slotInfoList[0].itemId, taken.itemId);
  EXPECT_EQ(saved.slotInfoList[0].amount, taken.amount);
  // The saved loot slots are empty although slot 29 still holds an item in memory. The document
  // therefore differs on purpose from the live records while a container is open.
  for (int id = 28; id <= 39; ++id) EXPECT_TRUE(saved.slotInfoList[size_t(id)].isEmpty) << "slot " << id;
  EXPECT_FALSE(inv()->Record(29)->isEmpty) << "the rest is still shown";
  gui()->CerrarContenedorLoot();
  caja()->Salir();
  // Saving again after the container has taken back its contents must leave the item in slot 0 as
  // it was.
  inventory::Save();
  ASSERT_TRUE(json::Read(store().GetString(keys::kInventory), saved, "inventory").ok());
  EXPECT_EQ(saved.slotInfoList[0].itemId, taken.itemId);
}

TEST_F(LootContainerTest, TakingEverythingLeavesAnEmptyContainer) {
  LoadWithContainer(2);
  // A roll of 0 gives four units for type 2, hence the four item draws.
  random.draws = {0, hub::kPills, hub::kPills, hub::kFood, hub::kFood};
  caja()->Entrar();
  for (int id = 28; id <= 39; ++id) inv()->Record(id)->EmptySlot();
  caja()->Salir();
  for (int j = 0; j < 12; ++j) EXPECT_EQ(inv()->cajasList.back().contenido[size_t(j)][0], -1);
  // A container emptied by the survivor counts as already filled, so this visit must load twelve
  // empty rows and not roll again.
  caja()->Entrar();
  for (const SlotInfo& r : Loot()) EXPECT_TRUE(r.isEmpty);
}

TEST_F(LootContainerTest, TheListIsKeptUnderItsKeyAndAnUnknownIdIsLoggedWithNothingLost) {
  LoadWithContainer(1, 12);
  random.draws = {0, hub::kPills};
  caja()->Entrar();
  // The text is compared whole, so names, order and spacing matter. It has the id, the type and
  // the two flags but not the rows of contenido.
  EXPECT_EQ(store().GetString(keys::kInventoryCajasLoot),
            R"({"cajasList":[{"id":12,"tipo":1,"rellenada":true,"cargada":false}]})");
  log.clear();
  // Both directions are tried with an id that has no record. The pills of container 12 must stay
  // in the slots, which a storing or loading that cleared them first would lose.
  inv()->QuitarContenidoLootCaja(99);
  inv()->CargarContenidoLootCaja(99);
  EXPECT_EQ(Units(hub::kPills), 1);
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.front().find("no container 99"), std::string::npos) << log.front();
}

TEST_F(LootContainerTest, LoadingLogsTheContainerAndItsRows) {
  LoadWithContainer(1, 5);
  // Only the lines written by Entrar are counted below, so those from loading the level are
  // dropped.
  log.clear();
  caja()->Entrar();
  // One line naming the container and one for each of its twelve rows.
  ASSERT_EQ(log.size(), 13u);
  EXPECT_EQ(log[0], "Esta caja es la : 5");
  EXPECT_EQ(log[1], "0");
}

TEST_F(LootContainerTest, TheLootViewShowsTheLootSlotsInsteadOfTheEquipmentAndPauses) {
  LoadWithContainer(1);
  gui()->AbrirContenedorLoot();
  EXPECT_EQ(engine->timeScale, 0.0f);
  EXPECT_TRUE(Shown("Mochila"));
  // The equipment slots give their place to the loot slots, while the backpack slots 0 to 19 stay
  // visible in both views.
  for (int n = 20; n <= 26; ++n) EXPECT_FALSE(SlotShown(n)) << n;
  for (int n = 28; n <= 39; ++n) EXPECT_TRUE(SlotShown(n)) << n;
  for (int n = 0; n <= 19; ++n) EXPECT_TRUE(SlotShown(n)) << n;
  EXPECT_TRUE(Shown("botonCerrarLoot"));
  EXPECT_FALSE(Shown("botonCerrarMochila"));
  EXPECT_TRUE(Shown("tituloMochila"));
  gui()->CerrarContenedorLoot();
  EXPECT_EQ(engine->timeScale, 1.0f);
  EXPECT_FALSE(Shown("Mochila"));
  // Closing has to undo the swap even though Mochila itself is now hidden. Slot 23 is left out
  // because it stays hidden, as the next check requires.
  for (int n : {20, 21, 22, 24, 25, 26}) EXPECT_TRUE(SlotShown(n)) << n;
  EXPECT_FALSE(SlotShown(23));
  for (int n = 28; n <= 39; ++n) EXPECT_FALSE(SlotShown(n)) << n;
}

}  // namespace
}  // namespace rf::test
