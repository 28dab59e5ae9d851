// An input script drives a whole advert through the game's command line: walk to the television,
// ask for the advert, close it early (no money), ask again and watch it to its end (500 money).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;

rf::test::GameRun RunGame(const std::string& args) { return rf::test::RunGame("--headless " + args); }

// Both tests run in one process and so share this path, named after the process id; removing it on
// destruction lets the next test start without the last one's files and save.
struct TempDir {
  fs::path path = fs::temp_directory_path() / ("refugio_advert_script_" + std::to_string(::getpid()));
  TempDir() { fs::create_directories(path); }
  ~TempDir() { fs::remove_all(path); }
};

TEST(AdvertScript, CloseEarlyThenWatchToTheEnd) {
  TempDir dir;
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the game reads it.
  std::ofstream(dir.path / "plan.json")
      << R"({"loadSeconds": 0.2, "rewardedSeconds": 2, "noFill": 0, "loadFailure": 0, "showFailure": 0})";
  // The first advert gets 30 steps before its close (90 to 120), the second 120 (160 to 280). The
  // last event, at 300, falls inside the run's 320 steps.
  std::ofstream(dir.path / "script.json") << R"({"events": [
      {"at": 5, "move": [1, 0.22]}, {"at": 65, "move": [0, 0]},
      {"at": 80, "press": "BotonUsarTele"}, {"at": 90, "press": "BotonVerAnuncioTele"},
      {"at": 120, "press": "AdvertClose"},
      {"at": 160, "press": "BotonVerAnuncioTele"}, {"at": 280, "press": "AdvertSkip"},
      {"at": 290, "press": "BotonAceptarRecompensaTele"}, {"at": 300, "press": "BotonCerrarTele"}]})";
  const fs::path log = dir.path / "log.txt";
  rf::test::GameRun r = RunGame("--scene Casa2 --seed 4 --steps 320 --save " + (dir.path / "s.db").string() + " --adverts " +
                  (dir.path / "plan.json").string() + " --script " + (dir.path / "script.json").string() +
                  " --log " + log.string() + " --dump-store");
  ASSERT_EQ(r.status, 0) << r.out.substr(0, 800);
  // Other output may come before the store dump, so parsing starts at the first brace that ends a
  // line.
  auto start = r.out.find("{\n");
  ASSERT_NE(start, std::string::npos) << r.out.substr(0, 800);
  // With exceptions off, malformed text gives a discarded value, which the object check below
  // turns into a test failure.
  auto store = nlohmann::json::parse(r.out.substr(start), nullptr, false);
  ASSERT_TRUE(store.is_object()) << r.out.substr(0, 800);
  EXPECT_EQ(store.value("Dinero", -1), 500);
  std::stringstream lines;
  lines << std::ifstream(log).rdbuf();
  const std::string text = lines.str();
  auto count = [&](const std::string& what) {
    int n = 0;
    // The search resumes one character past each hit, so it ends once no match is left.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  // Both adverts report closing, but only the one watched through reports a reward.
  EXPECT_EQ(count("HandleRewardedAdClosed event received"), 2) << text;
  EXPECT_EQ(count("HandleRewardedAdRewarded event received for 10 coins"), 1) << text;
}

TEST(AdvertScript, ABadPlanIsRefusedByName) {
  TempDir dir;
  std::ofstream(dir.path / "plan.json") << R"({"loadSeconds": "soon"})";
  rf::test::GameRun r = RunGame("--scene Casa2 --steps 1 --save " + (dir.path / "s.db").string() + " --adverts " +
                  (dir.path / "plan.json").string());
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.out.find("plan.json: field 'loadSeconds'"), std::string::npos) << r.out;
}

}  // namespace
