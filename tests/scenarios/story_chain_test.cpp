// The story played headless by the bot. From a saved game with the first level done, the house's map
// border leads into the supermarket; the bot clears it, talks to the woman and comes home ("Fase2"
// 1). With the road, the estate and the school done as well, the border leads to the boss; beating it
// leads into the third visit, which records "Fase2" 3, and its closing screen leads back home. And a
// new game played from the start menu through every scene of the table to that closing screen, the
// progress keys checked at each scene entered and the saved game checked at the end, on seeds 1 to 12.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/game_database.h"
#include "core/saved_game.h"
#include "core/saved_game_check.h"
#include "core/settings_keys.h"
#include "items/inventory_document.h"
#include "platform/store/settings_store.h"
#include "support/temp_path.h"
#include "support/run_game.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

/// One scene entered during a run: its name and the progress keys as it was entered.
struct Entered {
  std::string scene;
  nlohmann::json keys;
  int Key(const char* k) const { return keys.value(k, -1); }
};

struct Game {
  fs::path dir = test::TempPath("story_chain");
  fs::path save = dir / "settings.db";
  fs::path scenes = dir / "scenes.jsonl";
  Game() { fs::create_directories(dir); }
  ~Game() { fs::remove_all(dir); }

  void Write(const std::vector<std::pair<const char*, int>>& ints, bool newGame) {
    auto store = SettingsStore::Open(save.string(), nullptr);
    ASSERT_NE(store, nullptr);
    if (newGame) NewGameStore(*store);
    for (auto [key, value] : ints) store->SetInt(key, value);
    ASSERT_TRUE(store->Commit());
  }

  /// The bot plays `args` for `seconds` of game time; the store as the run ends (null when the
  /// output was not a store) and the scenes entered, in order.
  nlohmann::json Play(const std::string& args, int seconds, std::vector<Entered>& entered) {
    fs::remove(scenes);
    const std::string out = test::RunGame("--headless --autoplay " + args + " --seconds " + std::to_string(seconds) +
                                              " --save " + save.string() + " --scene-log " + scenes.string() +
                                              " --dump-store",
                                          test::ErrorOutput::kDropped)
                                .out;
    entered.clear();
    std::ifstream in(scenes);
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line, nullptr, false);
      if (j.is_object()) entered.push_back({j.value("scene", ""), j.value("keys", nlohmann::json::object())});
    }
    auto store = nlohmann::json::parse(out, nullptr, false);
    EXPECT_TRUE(store.is_object()) << out.substr(0, 300);
    return store;
  }
};

std::string Describe(const std::vector<Entered>& entered) {
  std::string s;
  for (const Entered& e : entered) s += e.scene + " " + e.keys.dump() + "\n";
  return s;
}

/// Index of the first entry into `scene` at or after `from`, or -1.
int Find(const std::vector<Entered>& entered, const std::string& scene, int from = 0) {
  for (int i = from; i < int(entered.size()); ++i)
    if (entered[size_t(i)].scene == scene) return i;
  return -1;
}

// Under AddressSanitizer (a debug build) the game runs about thirty times slower than in the plain
// build: the runs from the house take too long there, the boss visit alone fits.
constexpr const char* kTooLongSanitized =
    "from the house this takes a quarter of an hour or more of game time, which under AddressSanitizer does not fit "
    "the CI's minutes; Autoplay.TheBossVisitLeadsToTheClosingScreenAndHome runs there instead";

TEST(Autoplay, TheBossVisitLeadsToTheClosingScreenAndHome) {
  Game game;
  std::vector<Entered> entered;
  game.Write({{keys::kTutorial, 1},
              {keys::kFase1, 1},
              {keys::kFase2, 2},
              {keys::kFase3, 1},
              {keys::kFase4, 1},
              {keys::kFase5, 1},
              {keys::kFaseAJugar, 6}},
             true);
  nlohmann::json store = game.Play("--seed 3 --scene Supermercado_2v2", 120, entered);
  ASSERT_TRUE(store.is_object());
  const int third = Find(entered, "Supermercado_2v3");
  ASSERT_GE(third, 0) << "the boss beaten, its panel leads into the third visit\n" << Describe(entered);
  EXPECT_EQ(entered[size_t(third)].Key(keys::kFase2), 2);
  const int home = Find(entered, "Casa2", third);
  ASSERT_GE(home, 0) << "the closing screen's way home\n" << Describe(entered);
  EXPECT_EQ(entered[size_t(home)].Key(keys::kFase2), 3) << "the third visit cleared";
}

TEST(Autoplay, TheSupermarketThenTheBossToTheClosingScreen) {
  if (kSanitized) GTEST_SKIP() << kTooLongSanitized;
  Game game;
  std::vector<Entered> entered;
  game.Write({{keys::kTutorial, 1}, {keys::kFase1, 1}, {keys::kFaseAJugar, 1}}, true);
  nlohmann::json store = game.Play("--seed 11 --scene Casa2", 420, entered);
  ASSERT_TRUE(store.is_object());
  const int market = Find(entered, "Supermercado_2");
  ASSERT_GE(market, 0) << "the map border leads into the supermarket\n" << Describe(entered);
  EXPECT_EQ(entered[size_t(market)].Key(keys::kFase2), 0);
  const int home = Find(entered, "Casa2", market);
  ASSERT_GE(home, 0) << "back home from the supermarket\n" << Describe(entered);
  EXPECT_EQ(entered[size_t(home)].Key(keys::kFase2), 1) << "the woman's task done before coming home\n"
                                                        << Describe(entered);
  EXPECT_GE(store.value(keys::kFase2, -1), 1);

  // The road, the estate and the school done: the school's return wrote "Fase2" 2.
  game.Write({{keys::kFase2, 2}, {keys::kFase3, 1}, {keys::kFase4, 1}, {keys::kFase5, 1}, {keys::kFaseAJugar, 1}},
             false);
  store = game.Play("--seed 11 --scene Casa2", 480, entered);
  ASSERT_TRUE(store.is_object());
  const int boss = Find(entered, "Supermercado_2v2");
  ASSERT_GE(boss, 0) << Describe(entered);
  const int third = Find(entered, "Supermercado_2v3", boss);
  ASSERT_GE(third, 0) << "the boss beaten, its panel leads into the third visit\n" << Describe(entered);
  EXPECT_EQ(store.value(keys::kFase2, -1), 3);
  EXPECT_GE(Find(entered, "Casa2", third), 0) << "the closing screen's way home\n" << Describe(entered);
}

// Where the house's map border leads with these flags (one row per level still to play).
std::string BorderLeadsTo(const Entered& e) {
  if (e.Key(keys::kFase2) == 0) return "Supermercado_2";
  if (e.Key(keys::kFase3) == 0) return "Carretera_3";
  if (e.Key(keys::kFase4) == 0) return "Urbanizacion_4";
  if (e.Key(keys::kFase5) == 0) return "Colegio_5";
  if (e.Key(keys::kFase2) == 2) return "Supermercado_2v2";
  return "Supermercado_2v3";
}

// The flag a level writes when the survivor comes home with its task done.
struct LevelFlag {
  const char* scene;
  const char* key;
  int value;
};
constexpr LevelFlag kLevelFlags[] = {
    {"Supermercado_2", keys::kFase2, 1},
    {"Carretera_3", keys::kFase3, 1},
    {"Urbanizacion_4", keys::kFase4, 1},
    {"Colegio_5", keys::kFase5, 1},
};

// One run per seed, so the runs spread over the test jobs; each seed plays a different game (other
// zombie walks, other loot, other deaths).
class AutoplayStory : public ::testing::TestWithParam<int> {};

TEST_P(AutoplayStory, ANewGamePlaysEveryLevelToTheClosingScreen) {
  if (kSanitized) GTEST_SKIP() << kTooLongSanitized;
  Game game;
  std::vector<Entered> entered;
  // A slow game (deaths, long hunts) takes over 25 minutes of game time: 2000 s leave room for it.
  nlohmann::json store = game.Play("--seed " + std::to_string(GetParam()), 2000, entered);
  ASSERT_TRUE(store.is_object());
  const std::string log = Describe(entered);
  ASSERT_GE(entered.size(), 2u) << log;
  EXPECT_EQ(entered[0].scene, "MenuInicio");
  EXPECT_EQ(entered[1].scene, "SampleScene") << log;

  // Every scene entered follows from the one before and the keys as it was entered.
  std::vector<std::string> levels;
  for (size_t i = 1; i < entered.size(); ++i) {
    const Entered& e = entered[i];
    const Entered& before = entered[i - 1];
    SCOPED_TRACE("entry " + std::to_string(i) + ": " + e.scene + " " + e.keys.dump());
    EXPECT_EQ(e.Key(keys::kVariableFase), 0) << "a scene starts with no task done";
    if (e.scene == "Casa2") {
      if (before.scene == "SampleScene") {
        EXPECT_EQ(e.Key(keys::kFase1), 1);
        EXPECT_EQ(e.Key(keys::kTutorial), 1);
      }
      for (const LevelFlag& f : kLevelFlags) {
        if (before.scene != f.scene) continue;
        EXPECT_TRUE(e.Key(f.key) == before.Key(f.key) || e.Key(f.key) == f.value)
            << "home from a level: its flag as it was, or done";
      }
      if (before.scene == "Colegio_5" && e.Key(keys::kFase5) == 1) {
        EXPECT_EQ(e.Key(keys::kFase2), 2);
      }
    } else if (before.scene == "Casa2") {
      EXPECT_EQ(e.scene, BorderLeadsTo(before)) << "the map border picks the level by the flags";
      levels.push_back(e.scene);
    } else if (e.scene == "Supermercado_2v3") {
      EXPECT_EQ(before.scene, "Supermercado_2v2") << "the boss's panel hands over to the third visit";
      levels.push_back(e.scene);
    }
  }
  // Each level's first visit came in the table's order (a visit lost to a death is played again).
  std::vector<std::string> firsts;
  for (const std::string& l : levels)
    if (std::find(firsts.begin(), firsts.end(), l) == firsts.end()) firsts.push_back(l);
  const std::vector<std::string> chain = {"Supermercado_2", "Carretera_3",      "Urbanizacion_4",
                                          "Colegio_5",      "Supermercado_2v2", "Supermercado_2v3"};
  EXPECT_EQ(firsts, chain) << log;
  const int third = Find(entered, "Supermercado_2v3");
  ASSERT_GE(third, 0) << log;
  EXPECT_GE(Find(entered, "Casa2", third), 0) << "the closing screen's way home\n" << log;
  for (const LevelFlag& f : kLevelFlags) {
    if (std::string_view(f.key) != keys::kFase2) {
      EXPECT_EQ(store.value(f.key, -1), f.value) << f.key;
    }
  }
  EXPECT_EQ(store.value(keys::kFase2, -1), 3);
  EXPECT_EQ(store.value("CofreCasaDesbloqueado", -1), 1) << "the hub's chest was bought and used";

  // The saved game as the run left it: nothing to mend, and the inventory document reads clean.
  auto saved = SettingsStore::Open(game.save.string(), nullptr);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(CheckSavedGame(*saved, &GameDatabase()), std::vector<std::string>{});
  std::string problem;
  int kept = 0;
  auto records = ReadInventoryDocument(saved->GetString(keys::kInventory), &GameDatabase(), problem, kept);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(kept, 80);
  EXPECT_EQ(records.size(), 80u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayStory, ::testing::Range(1, 13),
                         [](const ::testing::TestParamInfo<int>& seed) { return "Seed" + std::to_string(seed.param); });

}  // namespace
}  // namespace rf
