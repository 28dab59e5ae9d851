// The game from the start menu: the bot starts a new game, clears the first level and reaches the
// house; the store then holds the first level's progress. And a run replays to the same state.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;

std::string RunGame(const std::string& args) {
  return rf::test::RunGame("--headless " + args, rf::test::ErrorOutput::kDropped).out;
}

fs::path TempSave(const char* name) {
  fs::path p = fs::temp_directory_path() / (std::string("refugio_") + name + "_" + std::to_string(::getpid()) + ".db");
  fs::remove(p);
  return p;
}

TEST(Autoplay, NewGameClearsTheFirstLevelAndReachesTheHouse) {
  fs::path save = TempSave("autoplay");
  std::string out = RunGame("--seed 7 --autoplay --seconds 400 --save " + save.string() + " --dump-store");
  fs::remove(save);
  auto store = nlohmann::json::parse(out, nullptr, false);
  ASSERT_TRUE(store.is_object()) << out.substr(0, 500);
  EXPECT_EQ(store.value("Tutorial", -1), 1);
  EXPECT_EQ(store.value("Fase1", -1), 1);
  // Past the first level: the house, or a level its map border leads to.
  EXPECT_GE(store.value("FaseAJugar", -1), 1);
  ASSERT_TRUE(store.contains("inventory"));
  auto inventory = nlohmann::json::parse(store["inventory"].get<std::string>(), nullptr, false);
  ASSERT_TRUE(inventory.is_object());
  EXPECT_EQ(inventory["slotInfoList"].size(), 80u);
}

TEST(Autoplay, TheSameSeedGivesTheSameState) {
  auto hash = [](const std::string& out) {
    auto pos = out.find("\"hash\"");
    return pos == std::string::npos ? std::string() : out.substr(pos, 30);
  };
  fs::path a = TempSave("replay_a"), b = TempSave("replay_b");
  std::string first = RunGame("--seed 3 --autoplay --seconds 40 --save " + a.string() + " --dump-state");
  std::string second = RunGame("--seed 3 --autoplay --seconds 40 --save " + b.string() + " --dump-state");
  fs::remove(a);
  fs::remove(b);
  ASSERT_FALSE(hash(first).empty()) << first.substr(0, 300);
  EXPECT_EQ(hash(first), hash(second));
}

}  // namespace
