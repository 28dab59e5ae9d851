// The backpack screen end to end: the game binary runs the trial scene headless with a saved
// inventory, an input script opens the screen, drags equipment and stacks into place and saves, and
// the dumped store shows the new document and the equipped weapon and medicine.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/settings_keys.h"
#include "items/slot_info.h"
#include "platform/content/json_record.h"
#include "platform/store/settings_store.h"
#include "support/run_game.h"

namespace rf {
namespace {

struct TempDir {
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("rf_backpack_scenario_" + std::to_string(::getpid()));
  TempDir() { std::filesystem::create_directories(root); }
  ~TempDir() { std::filesystem::remove_all(root); }
};

// The standard output of a headless run of the development build (its error output dropped).
std::string RunDevGame(const std::string& args) {
  return test::RunDevGame("--headless " + args, test::ErrorOutput::kDropped).out;
}

// A save whose backpack holds an M16, a vest, medicine, two stacks of pills and a helmet.
void WriteSave(const std::string& save) {
  {
    InventoryWrapper w;
    for (int i = 0; i < slots::kCount; ++i) {
      SlotInfo r;
      r.id = i;
      r.EmptySlot();
      w.slotInfoList.push_back(r);
    }
    auto put = [&](int slot, int item, int amount, float armour = 0) {
      SlotInfo& r = w.slotInfoList[size_t(slot)];
      r.isEmpty = false;
      r.itemId = item;
      r.amount = amount;
      r.amountArmour = armour;
    };
    put(0, 1, 1);          // M16
    put(1, 34, 1, 130);    // vest
    put(2, 50, 3);         // medicine
    put(3, 52, 12);        // pills
    put(4, 52, 5);
    put(5, 30, 1, 60);     // helmet
    std::string message;
    auto store = SettingsStore::Open(save, &message);
    ASSERT_TRUE(store) << message;
    store->SetString(keys::kInventory, json::Write(w));
    ASSERT_TRUE(store->Commit(&message)) << message;
  }
}

TEST(BackpackScenario, OpenDragAndSaveThroughAnInputScript) {
  TempDir dir;
  const std::string save = (dir.root / "save.db").string();
  WriteSave(save);
  const std::string script = (dir.root / "script.json").string();
  std::ofstream(script) << R"({"events":[
      {"at":5,"press":"BotonMochila"},
      {"at":8,"drag":{"from":0,"to":26}},
      {"at":9,"drag":{"from":1,"to":21}},
      {"at":10,"drag":{"from":2,"to":25}},
      {"at":11,"drag":{"from":4,"to":3}},
      {"at":12,"drag":{"from":5,"to":21}},
      {"at":15,"press":"BotonGuardar"}]})";

  const std::string out =
      RunDevGame("--scene Prueba --seed 1 --steps 20 --save '" + save + "' --script '" + script + "' --dump-store");
  nlohmann::json dump = nlohmann::json::parse(out, nullptr, false);
  ASSERT_FALSE(dump.is_discarded()) << out;
  EXPECT_EQ(dump.value(keys::kArmaEquipadaActual, 0), 1);
  EXPECT_EQ(dump.value(keys::kMedicinaEquipadaActual, 0), 50);

  InventoryWrapper saved;
  ASSERT_TRUE(json::Read(dump.value(keys::kInventory, std::string()), saved, "inventory").ok());
  ASSERT_EQ(saved.slotInfoList.size(), 80u);
  auto at = [&](int slot) { return saved.slotInfoList[size_t(slot)]; };
  EXPECT_EQ(at(26).itemId, 1);
  EXPECT_EQ(at(21).itemId, 34);
  EXPECT_FLOAT_EQ(at(21).amountArmour, 130);
  EXPECT_EQ(at(25).itemId, 50);
  EXPECT_EQ(at(25).amount, 3);
  EXPECT_EQ(at(3).amount, 17);
  EXPECT_EQ(at(5).itemId, 30);  // a helmet does not go into the vest slot
  for (int slot : {0, 1, 2, 4}) EXPECT_TRUE(at(slot).isEmpty) << slot;
  for (int i = 0; i < 80; ++i) EXPECT_EQ(at(i).id, i);
}

// A session recorded with --record (here itself driven by a script: a press opens the backpack,
// drags move items, one of them refused) replays with --script to the same store and scene state.
TEST(BackpackScenario, ARecordedSessionReplaysToTheSameState) {
  TempDir dir;
  const std::string live = (dir.root / "live.db").string(), replay = (dir.root / "replay.db").string();
  WriteSave(live);
  WriteSave(replay);
  const std::string script = (dir.root / "script.json").string(), record = (dir.root / "record.json").string();
  std::ofstream(script) << R"({"events":[
      {"at":0,"move":[0.5,0.25]},
      {"at":4,"move":[0,0]},
      {"at":5,"press":"BotonMochila"},
      {"at":8,"drag":{"from":0,"to":26}},
      {"at":9,"drag":{"from":5,"to":21}},
      {"at":10,"drag":{"from":4,"to":3}},
      {"at":15,"press":"BotonGuardar"}]})";
  const std::string game = "--scene Prueba --seed 1 --steps 20 --dump-store --dump-state";
  const std::string recorded =
      RunDevGame(game + " --save '" + live + "' --script '" + script + "' --record '" + record + "'");

  std::ifstream in(record);
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(doc.is_discarded());
  std::vector<std::string> heard;
  for (const auto& e : doc["events"]) {
    if (e.contains("press")) heard.push_back(std::to_string(e["at"].get<int>()) + " press " + e["press"].get<std::string>());
    if (e.contains("drag"))
      heard.push_back(std::to_string(e["at"].get<int>()) + " drag " + std::to_string(e["drag"]["from"].get<int>()) +
                      ">" + std::to_string(e["drag"]["to"].get<int>()));
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"5 press BotonMochila", "8 drag 0>26", "9 drag 5>21", "10 drag 4>3",
                                             "15 press BotonGuardar"}));

  const std::string replayed = RunDevGame(game + " --save '" + replay + "' --script '" + record + "'");
  ASSERT_FALSE(recorded.empty());
  EXPECT_EQ(replayed, recorded);
  EXPECT_NE(recorded.find("\"hash\""), std::string::npos) << recorded.substr(0, 400);
}

}  // namespace
}  // namespace rf
