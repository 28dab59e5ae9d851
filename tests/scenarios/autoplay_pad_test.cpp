// A newcomer with a pad alone: from the start menu through the first level into the house, the bot
// plays as a pad player (--autoplay-pad): its sticks walk and aim, the d-pad's focus and A work the
// menus and panels, A works what is at hand, Y opens the backpack, and slot pictures are carried with
// A, the d-pad and A. It never clicks a control nor uses a key.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace rf {
namespace {

namespace fs = std::filesystem;

std::string RunGame(const std::string& args) {
  std::string out;
  if (FILE* p = popen((std::string(REFUGIO_BINARY) + " --headless " + args + " 2>&1").c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

struct TempDir {
  fs::path root = fs::temp_directory_path() / ("rf_autoplay_pad_" + std::to_string(::getpid()));
  TempDir() { fs::create_directories(root); }
  ~TempDir() { fs::remove_all(root); }
};

TEST(AutoplayPad, PlaysFromTheStartMenuIntoTheHouseWithThePadAlone) {
  TempDir dir;
  const fs::path scenes = dir.root / "scenes.jsonl", log = dir.root / "run.log";
  RunGame("--autoplay-pad --seed 1 --seconds 400 --save " + (dir.root / "s.db").string() + " --scene-log " +
          scenes.string() + " --log " + log.string());
  std::ifstream sl(scenes);
  std::string line, order;
  while (std::getline(sl, line)) order += nlohmann::json::parse(line, nullptr, false).value("scene", "?") + " ";
  EXPECT_NE(order.find("MenuInicio SampleScene Casa2"), std::string::npos) << order;
  std::ifstream lg(log);
  std::stringstream all;
  all << lg.rdbuf();
  // The start menu by the d-pad's focus and A; the first level's loot by A, the backpack by Y; in
  // the house a station's offer closed by B, the shop's pages by the focus, the loot carried.
  for (const char* press : {"a pressed BotonNuevaPartida", "a pressed BotonCoger", "y pressed BotonMochila",
                            "a pressed BotonUsarTele", "b pressed BotonCerrarTele", "a pressed botonTienda"})
    EXPECT_NE(all.str().find(std::string("Bot: the pad's ") + press), std::string::npos) << press;
  EXPECT_NE(all.str().find("Bot: the pad carried slot "), std::string::npos);
  EXPECT_EQ(all.str().find("Bot: the interact key pressed"), std::string::npos);
}

}  // namespace
}  // namespace rf
