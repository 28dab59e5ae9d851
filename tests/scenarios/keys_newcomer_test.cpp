// A newcomer on the keyboard: from the start menu through the first level into the house and on,
// every interaction worked with the interact key (the bot as a keyboard player never clicks one), and
// the tutorial naming the keys.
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

TEST(KeysNewcomer, PlaysFromTheStartMenuIntoTheHouseWithTheInteractKey) {
  TempDir dir;
  const fs::path scenes = dir.root / "scenes.jsonl", log = dir.root / "run.log";
  RunGame("--autoplay-keys --seed 1 --seconds 400 --save " + (dir.root / "s.db").string() + " --scene-log " +
      scenes.string() + " --log " + log.string());
  std::ifstream sl(scenes);
  std::string line, order;
  while (std::getline(sl, line)) order += nlohmann::json::parse(line, nullptr, false).value("scene", "?") + " ";
  EXPECT_NE(order.find("MenuInicio SampleScene Casa2"), std::string::npos) << order;
  std::ifstream lg(log);
  std::stringstream all;
  all << lg.rdbuf();
  // The first level's loot, then in the house the stations, the chest, the shop and the map border:
  // each with the key.
  for (const char* control : {"BotonCoger", "BotonUsarTele", "BotonUsarCofre", "BotonUsarTienda", "BotonSiguienteNivel"})
    EXPECT_NE(all.str().find(std::string("Bot: the interact key pressed ") + control), std::string::npos) << control;
}

TEST(KeysNewcomer, TheTutorialNamesTheKeys) {
  TempDir dir;
  const std::string out = RunGame("--scene SampleScene --seed 1 --lang es --steps 860 --dump-state --save " +
                              (dir.root / "s.db").string());
  EXPECT_NE(out.find("Camina con W A S D. Apunta con el ratón y dispara con el botón izquierdo."), std::string::npos);
}

}  // namespace
}  // namespace rf
