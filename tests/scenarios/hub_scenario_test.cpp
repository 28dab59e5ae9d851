// The hub end to end: the bot starts a new game and clears the first level (opening its loot
// containers on the way); then, in the house, a player's input buys pills at the shop, unlocks the
// chest and puts a helmet in it; the game is started again with continue, and the store still holds
// the container records, the purchase and the helmet in the chest.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "core/settings_keys.h"
#include "items/slot_info.h"
#include "platform/content/json_record.h"
#include "platform/store/settings_store.h"
#include "support/run_game.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

struct TempDir {
  fs::path root = fs::temp_directory_path() / ("rf_hub_scenario_" + std::to_string(::getpid()));
  TempDir() { fs::create_directories(root); }
  ~TempDir() { fs::remove_all(root); }
};

nlohmann::json RunGame(const std::string& args) {
  const std::string out = test::RunGame("--headless " + args + " --dump-store", test::ErrorOutput::kDropped).out;
  const size_t start = out.find('{');
  return nlohmann::json::parse(start == std::string::npos ? std::string() : out.substr(start), nullptr, false);
}

InventoryWrapper Inventory(const nlohmann::json& store) {
  InventoryWrapper w;
  if (store.contains("inventory")) json::Read(store["inventory"].get<std::string>(), w, "inventory");
  return w;
}

int Units(const InventoryWrapper& w, int itemId, int first, int last) {
  int n = 0;
  for (const SlotInfo& r : w.slotInfoList)
    if (r.id >= first && r.id <= last && !r.isEmpty && r.itemId == itemId) n += r.amount;
  return n;
}

constexpr int kHelmet = 30, kPills = 52, kPillsCost = 50, kChestPrice = 250;

TEST(HubScenario, ContainerShopAndChestSurviveARestartWithContinue) {
  TempDir dir;
  const std::string save = (dir.root / "save.db").string();

  // A new game, the first level cleared by the bot.
  nlohmann::json first = RunGame("--seed 7 --autoplay --seconds 400 --save " + save);
  ASSERT_TRUE(first.is_object());
  ASSERT_EQ(first.value("Fase1", 0), 1) << "the first level was not cleared";
  auto cajas = nlohmann::json::parse(first.value("inventoryCajasLoot", std::string("{}")), nullptr, false);
  ASSERT_TRUE(cajas.contains("cajasList"));
  ASSERT_FALSE(cajas["cajasList"].empty()) << "no loot container was opened";

  // What the player brings home for this visit: money, and a helmet in the last backpack slot.
  {
    std::string message;
    auto store = SettingsStore::Open(save, &message);
    ASSERT_TRUE(store) << message;
    InventoryWrapper w;
    ASSERT_TRUE(json::Read(store->GetString(keys::kInventory), w, "inventory").ok());
    ASSERT_EQ(w.slotInfoList.size(), 80u);
    for (int i = 0; i <= 19; ++i) w.slotInfoList[size_t(i)].EmptySlot();
    for (int i = 40; i <= 79; ++i) w.slotInfoList[size_t(i)].EmptySlot();
    SlotInfo& helmet = w.slotInfoList[19];
    helmet.isEmpty = false;
    helmet.itemId = kHelmet;
    helmet.amount = 1;
    helmet.amountArmour = 60;
    store->SetString(keys::kInventory, json::Write(w));
    store->SetInt(keys::kDinero, 1000);
    store->DeleteKey("CofreCasaDesbloqueado");
    ASSERT_TRUE(store->Commit(&message)) << message;
  }

  // In the house (the survivor walks only with both stick axes off zero once he has stood still):
  // up through the hall to the counter, pills from the medicine page, then along the
  // wall to the chest: unlock it, open it and drag the helmet onto its first place.
  const std::string script = (dir.root / "house.json").string();
  std::ofstream(script) << R"({"events":[
      {"at":0,"move":[0.001,1]},{"at":110,"move":[1,0.001]},{"at":190,"move":[0,0]},
      {"at":200,"press":"BotonUsarTienda"},{"at":205,"press":"botonTiendaMedicinas"},{"at":210,"press":"Comprar"},
      {"at":215,"press":"Cerrar"},{"at":220,"press":"botonCerrarLoot"},
      {"at":225,"move":[-1,0.001]},{"at":381,"move":[0,0]},
      {"at":390,"press":"BotonComprarCofre"},{"at":400,"press":"BotonUsarCofre"},{"at":405,"drag":{"from":19,"to":40}},
      {"at":410,"press":"botonCerrarCofreCasa"}]})";
  nlohmann::json house = RunGame("--scene Casa2 --script " + script + " --steps 430 --save " + save);
  ASSERT_TRUE(house.is_object());
  EXPECT_EQ(house.value("Dinero", -1), 1000 - kPillsCost - kChestPrice);

  // The game again, from the start menu with continue.
  const std::string cont = (dir.root / "continue.json").string();
  std::ofstream(cont) << R"({"events":[{"at":5,"press":"BotonContinuar"}]})";
  nlohmann::json again = RunGame("--script " + cont + " --steps 120 --save " + save);
  ASSERT_TRUE(again.is_object());
  EXPECT_EQ(again.value("FaseAJugar", -1), 1);
  EXPECT_EQ(again.value("Dinero", -1), 1000 - kPillsCost - kChestPrice);
  EXPECT_EQ(again.value("CofreCasaDesbloqueado", 0), 1);
  const InventoryWrapper w = Inventory(again);
  ASSERT_EQ(w.slotInfoList.size(), 80u);
  EXPECT_EQ(Units(w, kHelmet, 40, 40), 1) << "the helmet is not in the chest";
  EXPECT_EQ(Units(w, kHelmet, 0, 19), 0);
  EXPECT_EQ(Units(w, kPills, 0, 19), 1) << "the pills bought are not in the backpack";
  EXPECT_EQ(again.value("inventoryCajasLoot", std::string()), first.value("inventoryCajasLoot", std::string()));
}

// Buying in the house and quitting at once: the money spent and the item bought are saved together,
// and a game continued afterwards holds both.
TEST(HubScenario, BuyingThenQuittingKeepsTheItemAndTheMoneysChangeTogether) {
  TempDir dir;
  const std::string save = (dir.root / "save.db").string();
  {
    std::string message;
    auto store = SettingsStore::Open(save, &message);
    ASSERT_TRUE(store) << message;
    for (const char* key : {keys::kPartidaBorrada, keys::kTutorial, keys::kFase1}) store->SetInt(key, 1);
    store->SetInt(keys::kDinero, 1000);
  }
  const std::string script = (dir.root / "buy.json").string();
  std::ofstream(script) << R"({"events":[
      {"at":0,"move":[0.001,1]},{"at":110,"move":[1,0.001]},{"at":190,"move":[0,0]},
      {"at":200,"press":"BotonUsarTienda"},{"at":205,"press":"botonTiendaMedicinas"},{"at":210,"press":"Comprar"},
      {"at":212,"press":"Cerrar"},{"at":214,"press":"Comprar"}]})";
  nlohmann::json quit = RunGame("--scene Casa2 --script " + script + " --steps 216 --save " + save);
  ASSERT_TRUE(quit.is_object());
  EXPECT_EQ(quit.value("Dinero", -1), 1000 - 2 * kPillsCost);
  EXPECT_EQ(Units(Inventory(quit), kPills, 0, 19), 2) << "the pills bought were not saved with their price";

  const std::string cont = (dir.root / "continue.json").string();
  std::ofstream(cont) << R"({"events":[{"at":5,"press":"BotonContinuar"}]})";
  nlohmann::json again = RunGame("--script " + cont + " --steps 120 --save " + save);
  ASSERT_TRUE(again.is_object());
  EXPECT_EQ(again.value("Dinero", -1), 1000 - 2 * kPillsCost);
  EXPECT_EQ(Units(Inventory(again), kPills, 0, 19), 2);
}

}  // namespace
}  // namespace rf
