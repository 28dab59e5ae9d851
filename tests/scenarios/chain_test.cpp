// The whole game, played by the bot from the start menu: a new game, the first level, the house,
// the supermarket, the road, the housing estate, the school, the supermarket with the boss, the
// third visit and the closing screen, going home between levels. Each scene entered is checked
// against the progress flags of the scene table, and the store file's integrity at the end.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/scene_table.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

struct Entry {
  std::string scene;
  nlohmann::json keys;
};

std::vector<Entry> ReadSceneLog(const fs::path& p) {
  std::vector<Entry> out;
  std::ifstream in(p);
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object()) out.push_back({j.value("scene", ""), j.value("keys", nlohmann::json::object())});
  }
  return out;
}

std::string IntegrityCheck(const fs::path& db) {
  sqlite3* h = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
  }
  sqlite3_close(h);
  return result;
}

TEST(Chain, TheBotPlaysANewGameToTheClosingScreen) {
  const fs::path dir = fs::temp_directory_path() / ("refugio_chain_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path save = dir / "settings.db", log = dir / "scenes.jsonl";
  const std::string cmd = std::string(REFUGIO_BINARY) + " --headless --seed 11 --autoplay --seconds 3600 --save " +
                          save.string() + " --scene-log " + log.string() + " --dump-store 2>/dev/null";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
  }
  const auto entries = ReadSceneLog(log);
  const std::string integrity = IntegrityCheck(save);
  fs::remove_all(dir);
  ASSERT_FALSE(entries.empty());
  std::string walk;
  for (const Entry& e : entries) walk += e.scene + " > ";
  SCOPED_TRACE(walk);

  // Every scene entered agrees with the flags: a level is entered with "FaseAJugar" at its number and
  // "VariableFase" cleared, and the house's border only leads on to a level whose flag is still open.
  auto flag = [](const Entry& e, const char* k) { return e.keys.value(k, -1); };
  for (const Entry& e : entries) {
    auto number = SceneNumber(e.scene);
    if (!number || *number == kSceneFirstLevel) continue;
    EXPECT_EQ(flag(e, "FaseAJugar"), *number) << e.scene;
    EXPECT_EQ(flag(e, "VariableFase"), 0) << e.scene;
    EXPECT_EQ(flag(e, "Fase1"), 1) << e.scene;
    switch (*number) {
      case kSceneSupermarket: EXPECT_EQ(flag(e, "Fase2"), 0); break;
      case kSceneRoad: EXPECT_EQ(flag(e, "Fase3"), 0); EXPECT_NE(flag(e, "Fase2"), 0); break;
      case kSceneHousingEstate: EXPECT_EQ(flag(e, "Fase4"), 0); EXPECT_EQ(flag(e, "Fase3"), 1); break;
      case kSceneSchool: EXPECT_EQ(flag(e, "Fase5"), 0); EXPECT_EQ(flag(e, "Fase4"), 1); break;
      case kSceneSupermarketBoss: EXPECT_EQ(flag(e, "Fase2"), 2); EXPECT_EQ(flag(e, "Fase5"), 1); break;
      default: break;
    }
  }
  // The levels come in the order of the table, each finished before the next one opens.
  std::vector<std::string> firsts;
  for (const Entry& e : entries)
    if (e.scene != "Casa2" && (firsts.empty() || firsts.back() != e.scene) &&
        std::find(firsts.begin(), firsts.end(), e.scene) == firsts.end())
      firsts.push_back(e.scene);
  const std::vector<std::string> chain = {"MenuInicio",     "SampleScene",      "Supermercado_2",  "Carretera_3",
                                          "Urbanizacion_4", "Colegio_5",        "Supermercado_2v2", "Supermercado_2v3"};
  EXPECT_EQ(firsts, chain);

  auto store = nlohmann::json::parse(out, nullptr, false);
  ASSERT_TRUE(store.is_object()) << out.substr(0, 300);
  EXPECT_EQ(store.value("Fase2", -1), 3);
  for (const char* k : {"Fase1", "Fase3", "Fase4", "Fase5", "Tutorial"}) EXPECT_EQ(store.value(k, -1), 1) << k;
  EXPECT_EQ(integrity, "ok");
}

}  // namespace
}  // namespace rf
