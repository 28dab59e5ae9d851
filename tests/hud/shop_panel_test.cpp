// The house shop: buying with the stored money, the pages, and the shop's list of items.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "flow/flow_link.h"
#include "hud/escaparate_tienda.h"
#include "items/hub_fixture.h"

namespace rf::test {
namespace {

using ShopTest = HubFixture;

// A purchase has to move several copies of the money together: the stored value, the inventory's
// in-memory value and two labels. The rifle costs 700, so 700 - 700 = 0 is the boundary where a
// purchase still goes through.
TEST_F(ShopTest, ExactMoneyBuysAndLeavesNothingWithEveryLabelAndTheInventoryInStep) {
  LoadLevel({}, 1);
  store().SetInt(keys::kDinero, 700);
  gui()->AbrirTiendaCasa();
  EXPECT_EQ(Text("TextoDineroTienda"), "700");
  gui()->ComprarObjetoTienda(hub::kRifle);
  EXPECT_EQ(store().GetInt(keys::kDinero), 0);
  // The progress save writes this in-memory value back to the store, so a stale 700 here would
  // later undo the payment.
  EXPECT_EQ(inv()->dinero, 0);
  EXPECT_EQ(Text("TextoDineroTienda"), "0");
  EXPECT_EQ(Text("TextoDinero"), "0");
  EXPECT_TRUE(Shown("pantallaCompraCompletada"));
  EXPECT_EQ(inv()->Record(0)->itemId, hub::kRifle);
  // Saved with its price: the store's inventory document holds what was bought, in the same frame.
  EXPECT_EQ(store().GetString(keys::kInventory), inv()->jsonString);
  // The comma closes the number in the search text, so an id such as 40 does not match by
  // accident.
  EXPECT_NE(store().GetString(keys::kInventory).find("\"itemId\":4,"), std::string::npos);
}

// One unit under the rifle's price of 700: together with the test above this pins the comparison,
// which accepts equal money and refuses 699.
TEST_F(ShopTest, NotEnoughMoneyBuysNothing) {
  LoadLevel({}, 1);
  store().SetInt(keys::kDinero, 699);
  gui()->ComprarObjetoTienda(hub::kRifle);
  EXPECT_TRUE(Shown("dineroInsuficienteTienda"));
  EXPECT_FALSE(Shown("pantallaCompraCompletada"));
  EXPECT_EQ(store().GetInt(keys::kDinero), 699);
  // A refusal must leave the backpack untouched as well as the money, so the check for funds has
  // to come before the item is placed.
  EXPECT_TRUE(inv()->Record(0)->isEmpty);
}

// The shop must find room before it charges. The 1000 covers either item, the pills at 50 or the
// rifle at 700, so a refusal here can come from the lack of room and not from the price.
TEST_F(ShopTest, AFullBackpackCostsNothing) {
  LoadLevel({}, 1);
  store().SetInt(keys::kDinero, 1000);
  // Records 0 to 19 each get 20 pills, a stack that takes no more, so there is neither an empty
  // slot nor a stack with room.
  for (int i = 0; i < 20; ++i) Put(i, hub::kPills, 20);
  gui()->ComprarObjetoTienda(hub::kPills);
  gui()->ComprarObjetoTienda(hub::kRifle);
  EXPECT_EQ(store().GetInt(keys::kDinero), 1000);
  EXPECT_TRUE(Shown("mochilaLlenaTienda"));
  EXPECT_FALSE(Shown("pantallaCompraCompletada"));
  // A stack with room takes the unit and is charged.
  inv()->Record(19)->amount = 19;
  // The unit joins the last stack, 19 + 1 = 20, and the price is taken once: 1000 - 50 = 950.
  gui()->ComprarObjetoTienda(hub::kPills);
  EXPECT_EQ(store().GetInt(keys::kDinero), 950);
  EXPECT_EQ(inv()->Record(19)->amount, 20);
}

// The money is held both in the store and in the inventory, and saves copy the second over the
// first. If a purchase lowered just the stored value, the next save would bring the 125 back.
TEST_F(ShopTest, MoneySpentStaysSpentAcrossTheProgressSaveAndASceneChange) {
  LoadLevel({}, 1);
  store().SetInt(keys::kDinero, 125);
  // The level is already loaded, so the in-memory copy is set by hand to agree with the store.
  inv()->dinero = 125;
  gui()->ComprarObjetoTienda(hub::kPills);
  ProgressSaveFromScene(store());  // writes the inventory's in-memory money
  EXPECT_EQ(store().GetInt(keys::kDinero), 75);
  SceneChangeSaveBeforeLoad(store());
  LoadLevel();  // the next scene's inventory starts from the store
  EXPECT_EQ(inv()->dinero, 75);
  // Looking at the money item in slot 4 collects its 25, and the save that follows writes 75 + 25
  // = 100.
  Put(4, hub::kMoney, 1, 25.0f);
  gui()->MostrarEspecificaciones(4);
  ProgressSaveFromScene(store());
  EXPECT_EQ(store().GetInt(keys::kDinero), 100);
}

// Walks from the categories into the third weapon page and closes from there, because closing has
// to clear whatever page is open and must not leave it behind for the next visit.
TEST_F(ShopTest, PagesCloseAllTogetherAndTheShopReopensAtTheCategories) {
  LoadLevel({}, 1);
  gui()->AbrirTiendaCasa();
  // The game stands still while the shop is open; closing has to set the scale back to 1 or the
  // level would stay frozen.
  EXPECT_EQ(engine->timeScale, 0.0f);
  for (const char* o : {"panelTiendaCasa", "botonTiendaArma", "botonTiendaMunicion", "botonTiendaMedicinas", "DineroEnTienda",
                        "botonCerrarLoot"})
    EXPECT_TRUE(Shown(o)) << o;
  // Slots 20 to 26 are out of sight while the shop is up and are checked again after it closes.
  for (int n = 20; n <= 26; ++n) EXPECT_FALSE(SlotShown(n)) << n;
  gui()->AbrirTiendaArmas();
  EXPECT_FALSE(Shown("botonTiendaArma"));
  EXPECT_TRUE(Shown("botonPagina1SiguienteArmas"));
  // The first page has a way forward and none back.
  EXPECT_FALSE(Shown("botonPagina1AnteriorArmas"));
  gui()->AbrirTiendaArmasPag2();
  gui()->AbrirTiendaArmasPag3();
  EXPECT_TRUE(Shown("panelTiendaArmasPag3"));
  // Going to the next page hides the one before it, so two pages never overlap.
  EXPECT_FALSE(Shown("panelTiendaArmasPag2"));
  gui()->CerrarTiendaCasa();
  EXPECT_EQ(engine->timeScale, 1.0f);
  // Pages that were not opened in this test are listed too, since closing is expected to leave
  // none of them on screen whatever the path was.
  for (const char* o : {"panelTiendaCasa", "panelTiendaArmas", "panelTiendaArmasPag2", "panelTiendaArmasPag3",
                        "panelTiendaArmasPag4", "panelTiendaMunicion", "panelTiendaMedicinas", "DineroEnTienda", "Mochila"})
    EXPECT_FALSE(Shown(o)) << o;
  // Slot 23 stays hidden after closing while its neighbours return, so showing the whole range 20
  // to 26 again would be wrong.
  EXPECT_FALSE(SlotShown(23));
  for (int n : {20, 21, 22, 24, 25, 26}) EXPECT_TRUE(SlotShown(n)) << n;
  gui()->AbrirTiendaCasa();
  EXPECT_TRUE(Shown("botonTiendaArma"));
  EXPECT_FALSE(Shown("panelTiendaArmasPag3"));
}

TEST_F(ShopTest, ShopDetailsUseTheItemPanels) {
  LoadLevel({}, 1);
  gui()->MostrarEspecificacionesTienda(hub::kPills);
  EXPECT_TRUE(Shown("especificacionesCuracion"));
  EXPECT_NEAR(Fill("barraEspecificacionesCuracion"), 0.25f, 1e-6);
  // This item has no details panel, and asking for it must not bring up the weapon one.
  gui()->MostrarEspecificacionesTienda(hub::kPlain);  // nothing to show
  EXPECT_FALSE(Shown("especificacionesArma"));
}

// Fills a page directly with two ids, so the expected cells do not depend on the shipped list:
// cells 0 and 1 are used and cell 2 is hidden.
TEST_F(ShopTest, APageFillsItsCellsFromTheListAndHidesTheRest) {
  LoadLevel({}, 1);
  GameObject* page = Obj("panelTiendaMunicion");
  ASSERT_TRUE(page);
  page->Get<EscaparateTienda>()->Rellenar({hub::kAmmo7, hub::kPills}, db);
  GameObject* first = page->FindChild("Articulo0");
  // This reads the cell's own flag and not its state in the hierarchy, because the page around it
  // has not been opened.
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(first->FindChild("Precio")->Get<UiText>()->text, "20");
  // Both buttons of a cell carry the item's id as the argument of their first listener; that is
  // how one shared handler knows which item was meant.
  EXPECT_EQ(first->FindChild("Comprar")->Get<UiButton>()->onClick().at(0).arg, hub::kAmmo7);
  EXPECT_EQ(first->FindChild("Detalles")->Get<UiButton>()->onClick().at(0).arg, hub::kAmmo7);
  EXPECT_TRUE(page->FindChild("Articulo1")->activeSelf());
  EXPECT_FALSE(page->FindChild("Articulo2")->activeSelf());
  // The bound control buys that item.
  store().SetInt(keys::kDinero, 20);
  // Pressing goes through the listener, so it proves the binding and not just the argument: 20 -
  // 20 = 0 and the ammunition lands in the first record.
  first->FindChild("Comprar")->Get<UiButton>()->OnPress();
  EXPECT_EQ(store().GetInt(keys::kDinero), 0);
  EXPECT_EQ(inv()->Record(0)->itemId, hub::kAmmo7);
}

// A fault costs as little as possible: an unreadable text loses everything, a page of the wrong
// type loses that page, and a bad entry is dropped while its neighbours stay. For example, [4,
// 999] keeps 4 and reports entry 1, counted from zero.
TEST(ShopList, FaultyEntriesAreNamedAndLeftOut) {
  const Database db = HubDatabase();
  struct Case {
    const char* text;
    const char* problem;  // empty: none
    size_t kept;          // ids kept on page "armas1"
  };
  for (const Case& c : {Case{R"({"armas1":[4, 10]})", "", 2}, Case{"not json", "not a JSON object", 0},
                        Case{R"({"armas1":4})", "page \"armas1\" is not a list", 0},
                        Case{R"({"armas1":[4, "x"]})", "page \"armas1\" entry 1 is not a whole number", 1},
                        Case{R"({"armas1":[4, 999]})", "entry 1: item 999 is not in the item database", 1},
                        Case{R"({"armas1":[52, 4]})", "entry 0: item 52 is not sold on this page", 1}}) {
    std::vector<std::string> problems;
    CatalogoTienda cat = CatalogoTienda::Leer(c.text, db, "tienda.json", problems);
    // An empty expected text stands for a clean list, so its first character is the terminating
    // zero and the other branch runs.
    if (*c.problem) {
      // This has to stop the test on failure, because problems[0] is read next.
      ASSERT_EQ(problems.size(), 1u) << c.text;
      EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
      // Searching backwards from position 0 can match just at the start, so this checks that the
      // message begins with the file name.
      EXPECT_EQ(problems[0].rfind("tienda.json", 0), 0u) << problems[0];
    } else {
      EXPECT_TRUE(problems.empty()) << c.text;
    }
    // A page that was rejected reads as an empty list here, which gives the 0 of the first-level
    // faults.
    EXPECT_EQ(cat.paginas["armas1"].size(), c.kept) << c.text;
  }
}

// Guards the data files themselves: editing items.json or tienda.json can break this test without
// any change to code.
TEST(ShopList, TheShippedListSellsEveryPageFromCheapToDear) {
  const std::string dir = std::string(REFUGIO_SOURCE_DIR) + "/assets/";
  std::string error;
  auto db = Database::Load(dir + "items.json", &error);
  ASSERT_TRUE(db) << error;
  std::ifstream in(dir + "tienda.json");
  std::stringstream ss;
  ss << in.rdbuf();
  std::vector<std::string> problems;
  CatalogoTienda cat = CatalogoTienda::Leer(ss.str(), *db, "tienda.json", problems);
  // The message is evaluated just when the check fails, which means there is a first problem to
  // print; on an empty list front() is not reached.
  EXPECT_TRUE(problems.empty()) << problems.front();
  for (const char* page : {"armas1", "armas2", "armas3", "armas4", "municion", "medicinas"}) {
    // An empty page would make the price comparison below meaningless, since its minimum would
    // stay at the starting value.
    ASSERT_FALSE(cat.paginas[page].empty()) << page;
    EXPECT_LE(cat.paginas[page].size(), 6u) << page << " has more items than cells";
  }
  // Each weapon page is dearer than the one before, so the first visits can afford page 1.
  auto cheapest = [&](const char* page) {
    // The starting value, 1 << 30, lies far above the shop's prices, so the first item replaces
    // it.
    int m = 1 << 30;
    // The lookup result is used without a null check; this relies on the reader having dropped ids
    // that the database does not know.
    for (int id : cat.paginas[page]) m = std::min(m, db->FindItemInDatabase(id)->stats.cost);
    return m;
  };
  EXPECT_LT(cheapest("armas1"), cheapest("armas3"));
  EXPECT_LT(cheapest("armas3"), cheapest("armas4"));
  EXPECT_LE(cheapest("medicinas"), 125);  // what a new game starts with
}

}  // namespace
}  // namespace rf::test
