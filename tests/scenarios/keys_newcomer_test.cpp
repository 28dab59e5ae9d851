// A newcomer on the keyboard: from the start menu through the first level into the house and on,
// every interaction worked with the interact key (the bot as a keyboard player never clicks one), and
// the tutorial naming the keys. A newcomer with a pad alone does the same (the bot as a pad player:
// its sticks walk and aim, the d-pad's focus and A work the menus and panels, A works what is at
// hand, Y opens the backpack, slot pictures are carried with A, the d-pad and A; never a click or a key).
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
  fs::path root = fs::temp_directory_path() / ("rf_keys_newcomer_" + std::to_string(::getpid()));
  TempDir() { fs::create_directories(root); }
  ~TempDir() { fs::remove_all(root); }
};

// The bot's run from the start menu with `mode`: the scenes it entered, in order, and its log.
struct Played {
  std::string order, log;
};
Played PlayFromTheStart(const std::string& mode) {
  TempDir dir;
  const fs::path scenes = dir.root / "scenes.jsonl", log = dir.root / "run.log";
  RunGame(mode + " --seed 1 --seconds 400 --save " + (dir.root / "s.db").string() + " --scene-log " + scenes.string() +
          " --log " + log.string());
  Played out;
  std::ifstream sl(scenes);
  std::string line;
  while (std::getline(sl, line)) out.order += nlohmann::json::parse(line, nullptr, false).value("scene", "?") + " ";
  std::ifstream lg(log);
  std::stringstream all;
  all << lg.rdbuf();
  out.log = all.str();
  return out;
}

TEST(KeysNewcomer, PlaysFromTheStartMenuIntoTheHouseWithTheInteractKey) {
  const Played run = PlayFromTheStart("--autoplay-keys");
  EXPECT_NE(run.order.find("MenuInicio SampleScene Casa2"), std::string::npos) << run.order;
  // The first level's loot, then in the house the stations, the chest, the shop and the map border:
  // each with the key.
  for (const char* control : {"BotonCoger", "BotonUsarTele", "BotonUsarCofre", "BotonUsarTienda", "BotonSiguienteNivel"})
    EXPECT_NE(run.log.find(std::string("Bot: the interact key pressed ") + control), std::string::npos) << control;
}

TEST(PadNewcomer, PlaysFromTheStartMenuIntoTheHouseWithThePadAlone) {
  const Played run = PlayFromTheStart("--autoplay-pad");
  EXPECT_NE(run.order.find("MenuInicio SampleScene Casa2"), std::string::npos) << run.order;
  // The start menu by the d-pad's focus and A; the first level's loot by A, the backpack by Y; in
  // the house a station's offer closed by B, the shop's pages by the focus, loot carried.
  for (const char* press : {"a pressed BotonNuevaPartida", "a pressed BotonCoger", "y pressed BotonMochila",
                            "a pressed BotonUsarTele", "b pressed BotonCerrarTele", "a pressed botonTienda"})
    EXPECT_NE(run.log.find(std::string("Bot: the pad's ") + press), std::string::npos) << press;
  EXPECT_NE(run.log.find("Bot: the pad carried slot "), std::string::npos);
  EXPECT_EQ(run.log.find("Bot: the interact key pressed"), std::string::npos);
}

TEST(KeysNewcomer, TheTutorialNamesTheKeys) {
  TempDir dir;
  const std::string out = RunGame("--scene SampleScene --seed 1 --lang es --steps 860 --dump-state --save " +
                              (dir.root / "s.db").string());
  EXPECT_NE(out.find("Camina con W A S D. Apunta con el ratón y dispara con el botón izquierdo."), std::string::npos);
}

}  // namespace
}  // namespace rf
