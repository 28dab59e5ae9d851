// The story's chain played headless by the bot from a saved game: from the house with the first level
// done, the map border leads into the supermarket; the bot clears it, talks to the woman and comes
// home ("Fase2" 1). With the road, the estate and the school done as well, the border leads to the
// boss; beating it leads into the third visit, which records "Fase2" 3.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/saved_game.h"
#include "core/settings_keys.h"
#include "platform/store/settings_store.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

struct SavedGame {
  fs::path path = fs::temp_directory_path() / ("refugio_story_" + std::to_string(::getpid()) + ".db");
  SavedGame() { fs::remove(path); }
  ~SavedGame() { fs::remove(path); }
  void Write(const std::vector<std::pair<const char*, int>>& ints, bool newGame) {
    auto store = SettingsStore::Open(path.string(), nullptr);
    ASSERT_NE(store, nullptr);
    if (newGame) NewGameStore(*store);
    for (auto [key, value] : ints) store->SetInt(key, value);
    ASSERT_TRUE(store->Commit());
  }
  /// The bot plays from the house for `seconds` of game time; the store as it ends.
  nlohmann::json Play(int seconds) {
    std::string cmd = std::string(REFUGIO_BINARY) + " --headless --seed 11 --autoplay --scene Casa2 --seconds " +
                      std::to_string(seconds) + " --save " + path.string() + " --dump-store 2>/dev/null";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
      char buf[4096];
      size_t n;
      while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
      pclose(p);
    }
    auto store = nlohmann::json::parse(out, nullptr, false);
    EXPECT_TRUE(store.is_object()) << out.substr(0, 300);
    return store;
  }
};

TEST(StoryChain, TheSupermarketThenTheBossToTheThirdVisit) {
  SavedGame game;
  game.Write({{keys::kTutorial, 1}, {keys::kFase1, 1}, {keys::kFaseAJugar, 1}}, true);
  nlohmann::json store = game.Play(360);
  ASSERT_TRUE(store.is_object());
  EXPECT_EQ(store.value(keys::kFase2, -1), 1) << "the woman's task done and the survivor home";
  EXPECT_NE(store.value(keys::kFaseAJugar, -1), 2) << "not left in the supermarket";

  // The road, the estate and the school done: the school's return wrote "Fase2" 2.
  game.Write({{keys::kFase2, 2}, {keys::kFase3, 1}, {keys::kFase4, 1}, {keys::kFase5, 1}, {keys::kFaseAJugar, 1}}, false);
  store = game.Play(420);
  ASSERT_TRUE(store.is_object());
  EXPECT_EQ(store.value(keys::kFase2, -1), 3) << "the boss beaten and the third visit entered";
}

}  // namespace
}  // namespace rf
