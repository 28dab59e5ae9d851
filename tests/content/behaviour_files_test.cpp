// One behaviour class per file pair, named after it (docs/ARCHITECTURE.md, "Where things live"): the
// game folder that registers `FooBar` does so in `foo_bar.cpp`, beside `foo_bar.h`. The check reads the
// registrations themselves, so a new behaviour put in another's file is found the day it is added.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/scene/registry.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

// The game's folders and the engine's: the engine's own behaviours (controls, bodies, colliders) keep the
// same rule.
const std::set<std::string> kFolders = {"player", "enemies", "items", "hud", "flow", "ads", "story", "i18n", "platform"};

// The file stem a class name asks for: words split where a capital follows a small letter or a digit,
// or starts a word after capitals ("GUIS" -> "guis", "VueltaACasaSuper1" -> "vuelta_a_casa_super1").
std::string FileStemOf(const std::string& cls) {
  auto at = [&](size_t i) { return static_cast<unsigned char>(cls[i]); };
  std::string out;
  for (size_t i = 0; i < cls.size(); ++i) {
    if (i > 0 && std::isupper(at(i))) {
      const bool afterWord = std::islower(at(i - 1)) || std::isdigit(at(i - 1));
      const bool startsWord = std::isupper(at(i - 1)) && i + 1 < cls.size() && std::islower(at(i + 1));
      if (afterWord || startsWord) out += '_';
    }
    out += char(std::tolower(at(i)));
  }
  return out;
}

struct Registration {
  std::string cls;   ///< the registered class
  std::string file;  ///< where, relative to src/
};

// Every RF_REGISTER_BEHAVIOUR line of the game and engine folders under `src`.
std::vector<Registration> GameRegistrations(const fs::path& src) {
  static const std::regex kRegister(R"(^\s*RF_REGISTER_BEHAVIOUR\((\w+)\))");
  std::vector<Registration> out;
  for (const auto& e : fs::recursive_directory_iterator(src)) {
    if (!e.is_regular_file() || e.path().extension() != ".cpp") continue;
    const std::string rel = e.path().lexically_relative(src).generic_string();
    if (!kFolders.count(rel.substr(0, rel.find('/')))) continue;
    std::ifstream in(e.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
      if (std::regex_search(line, m, kRegister)) out.push_back({m[1].str(), rel});
  }
  return out;
}

// One line per behaviour that is not in the file pair named after it.
std::vector<std::string> MisplacedBehaviours(const fs::path& src) {
  std::vector<std::string> out;
  for (const Registration& r : GameRegistrations(src)) {
    const fs::path file(r.file);
    const std::string stem = FileStemOf(r.cls);
    if (file.stem() != stem)
      out.push_back(r.cls + " is registered in " + r.file + ", not in " + stem + ".cpp");
    else if (!fs::exists(src / file.parent_path() / (stem + ".h")))
      out.push_back(r.cls + " has no header " + (file.parent_path() / (stem + ".h")).generic_string());
  }
  return out;
}

TEST(BehaviourFiles, FileStemsFollowTheClassNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"GUIS", "guis"},           {"FooBar", "foo_bar"},       {"VueltaACasaSuper1", "vuelta_a_casa_super1"},
      {"controladorJugador", "controlador_jugador"}, {"TextoCarretera3Inicio", "texto_carretera3_inicio"},
      {"OnOffZombies", "on_off_zombies"}};
  for (auto [cls, stem] : cases) EXPECT_EQ(FileStemOf(cls), stem) << cls;
}

TEST(BehaviourFiles, EachBehaviourLivesInTheFilePairNamedAfterIt) {
  const fs::path src = fs::path(REFUGIO_SOURCE_DIR) / "src";
  const std::vector<Registration> found = GameRegistrations(src);
  ASSERT_GT(found.size(), 50u) << "the registrations were not found under " << src;
  // The lines read are the registrations the game really makes.
  for (const Registration& r : found) EXPECT_TRUE(Registry::Instance().Find(r.cls)) << r.cls << " in " << r.file;
  std::string all;
  for (const std::string& s : MisplacedBehaviours(src)) all += s + "\n";
  EXPECT_TRUE(all.empty()) << all;
}

// A small tree: a behaviour in its own pair, one in another's file, one without a header.
TEST(BehaviourFiles, AMisplacedBehaviourIsNamedWithItsFile) {
  const fs::path root = fs::temp_directory_path() / ("rf_behaviour_files_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "player");
  fs::create_directories(root / "platform/ui");
  std::ofstream(root / "player/door_bell.h") << "#pragma once\n";
  std::ofstream(root / "player/door_bell.cpp") << "RF_REGISTER_BEHAVIOUR(DoorBell)\nRF_REGISTER_BEHAVIOUR(Knocker)\n";
  std::ofstream(root / "player/lamp.cpp") << "RF_REGISTER_BEHAVIOUR(Lamp)\n";
  std::ofstream(root / "platform/ui/ui.cpp") << "RF_REGISTER_BEHAVIOUR(UiText)\n";  // the engine keeps the rule too
  const std::vector<std::string> v = MisplacedBehaviours(root);
  fs::remove_all(root);
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(std::count(v.begin(), v.end(), "UiText is registered in platform/ui/ui.cpp, not in ui_text.cpp"), 1);
  EXPECT_EQ(std::count(v.begin(), v.end(), "Knocker is registered in player/door_bell.cpp, not in knocker.cpp"), 1);
  EXPECT_EQ(std::count(v.begin(), v.end(), "Lamp has no header player/lamp.h"), 1);
}

}  // namespace
}  // namespace rf
