// The house chest: the use button or purchase panel at the chest, unlocking it, its two pages, and
// what closing the view saves.
#include "items/cofre_loot_casa.h"
#include "items/hub_fixture.h"
#include "items/inventory_link.h"
#include "platform/content/json_record.h"

namespace rf::test {
namespace {

struct ChestTest : HubFixture {
  // The scene file's "desbloqueado" is overridden on every load, so each call states whether the
  // chest starts locked.
  void LoadHouse(bool unlocked = false) {
    nlohmann::json chest = nlohmann::json::parse(R"({"template":"CofreCasa","position":[30,30]})");
    chest["set"] = {{"CofreLootCasa", {{"desbloqueado", unlocked}}}};
    LoadLevel(nlohmann::json::array({chest}), 1);
  }
  // Looked up on each call, because a second LoadHouse replaces the chest and a kept pointer would
  // refer to the old one.
  CofreLootCasa* chest() { return CofreLootCasa::sharedInstance.get(); }
  GameObject& player() { return *Obj("Player"); }
};

TEST_F(ChestTest, ALockedChestOffersItsPurchaseAndBuyingUnlocksItForGood) {
  LoadHouse();
  // Two of the player's colliders enter, so the chest must count them: the first leave below
  // brings 2 to 1 and the button stays, the second brings 1 to 0 and hides it.
  chest()->OnTriggerEnter(player());
  chest()->OnTriggerEnter(player());
  EXPECT_TRUE(Shown("PanelComprarCofre"));
  EXPECT_FALSE(Shown("BotonUsarCofre"));
  // One coin short is the closest refusal, and a refused purchase must take nothing.
  store().SetInt(keys::kDinero, chest()->precioDesbloqueo - 1);
  chest()->ComprarCofre();
  EXPECT_TRUE(Shown("CofreDineroInsuficiente"));
  EXPECT_FALSE(chest()->desbloqueado);
  EXPECT_EQ(store().GetInt(keys::kDinero), chest()->precioDesbloqueo - 1);

  // Five coins above the price must leave 5, both in the store and in the inventory's own copy of
  // the balance.
  store().SetInt(keys::kDinero, chest()->precioDesbloqueo + 5);
  chest()->ComprarCofre();
  EXPECT_TRUE(chest()->desbloqueado);
  EXPECT_EQ(store().GetInt(keys::kDinero), 5);
  EXPECT_EQ(inv()->dinero, 5);
  EXPECT_FALSE(Shown("PanelComprarCofre"));
  EXPECT_TRUE(Shown("BotonUsarCofre"));
  chest()->OnTriggerLeave(player());
  EXPECT_TRUE(Shown("BotonUsarCofre"));  // one of his colliders is still there
  chest()->OnTriggerLeave(player());
  EXPECT_FALSE(Shown("BotonUsarCofre"));

  // The scene again says the chest is locked, so finding it unlocked proves that the purchase
  // outlived the level.
  LoadHouse();  // the next visit of the house
  EXPECT_TRUE(chest()->desbloqueado);
}

TEST_F(ChestTest, WalkingAwayFromALockedChestHidesThePanel) {
  LoadHouse();
  chest()->OnTriggerEnter(player());
  chest()->OnTriggerLeave(player());
  EXPECT_FALSE(Shown("PanelComprarCofre"));
  EXPECT_FALSE(Shown("BotonUsarCofre"));
}

TEST_F(ChestTest, TheViewShowsOnePageAtATime) {
  LoadHouse(true);
  chest()->OnTriggerEnter(player());
  EXPECT_TRUE(Shown("BotonUsarCofre"));
  EXPECT_FALSE(Shown("PanelComprarCofre"));
  gui()->AbrirPanelCofreCasa();
  EXPECT_EQ(engine->timeScale, 0.0f);
  // True only if exactly the 20 slots from first are shown among 40 to 79. For first = 60, a
  // visible slot 59 fails just as a hidden slot 60 does.
  auto pageShown = [&](int first) {
    for (int n = 40; n <= 79; ++n)
      if (SlotShown(n) != (n >= first && n < first + 20)) return false;
    return true;
  };
  struct Step {
    // Null stands for the view as it opens, before any page button is used.
    void (GUIS::*op)();
    int first;
    const char* label;
  };
  for (const Step& s : {Step{nullptr, 40, "pagina1"}, Step{&GUIS::SegundaPaginaCofreCasa, 60, "pagina2"},
                        Step{&GUIS::PrimeraPaginaCofreCasa, 40, "pagina1"}}) {
    if (s.op) (gui()->*s.op)();
    EXPECT_TRUE(pageShown(s.first)) << s.first;
    EXPECT_TRUE(Shown(s.label));
    EXPECT_TRUE(Shown("botonPaginaAnterior"));
    EXPECT_TRUE(Shown("botonPaginaSiguiente"));
    // Beside the chest only the backpack's slots 0 to 19 stay visible, and 20 to 26 are hidden.
    for (int n = 20; n <= 26; ++n) EXPECT_FALSE(SlotShown(n));
    for (int n = 0; n <= 19; ++n) EXPECT_TRUE(SlotShown(n));
  }
}

TEST_F(ChestTest, ClosingTheViewSavesWhatWasPutInTheChest) {
  LoadHouse(true);
  gui()->AbrirPanelCofreCasa();
  // Slot 65 lies on the second page, which holds 60 to 79.
  gui()->SegundaPaginaCofreCasa();
  Put(2, hub::kRifle, 1);
  ASSERT_TRUE(inventory::Swap(2, 65));
  gui()->CerrarPanelCofreCasa();
  EXPECT_EQ(engine->timeScale, 1.0f);
  EXPECT_FALSE(Shown("Mochila"));
  for (int n = 40; n <= 79; ++n) EXPECT_FALSE(SlotShown(n));
  EXPECT_FALSE(SlotShown(23));
  InventoryWrapper w;
  // Reads the stored document rather than the live inventory, so it checks what closing the view
  // wrote.
  ASSERT_TRUE(json::Read(store().GetString(keys::kInventory), w, "inventory").ok());
  ASSERT_EQ(w.slotInfoList.size(), 80u);
  EXPECT_EQ(w.slotInfoList[65].itemId, hub::kRifle);
  // The swap moves the contents and not the id: slot 65 keeps 65 instead of taking over the 2 of
  // the slot the rifle came from.
  EXPECT_EQ(w.slotInfoList[65].id, 65);
  EXPECT_TRUE(w.slotInfoList[2].isEmpty);
}

}  // namespace
}  // namespace rf::test
