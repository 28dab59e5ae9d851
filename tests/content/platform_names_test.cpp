// The engine knows no game (docs/ARCHITECTURE.md, "The engine's rooms"): nothing under src/platform/
// spells the program's name, in any case (a macro, a path, a comment), nor a name the game's content
// gives its things: a tag, a scene, a template, a map object's class, a behaviour of the game. The
// names are read from the content and the game's sources, so a new one is refused the day it is added.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/engine_names.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

// Plain words the engine uses for its own things that a game behaviour happens to be called too
// (the engine's object slots and advert slots).
const std::set<std::string> kCommonWords = {"Slot"};

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<fs::path> FilesUnder(const fs::path& dir, const std::set<std::string>& extensions) {
  std::vector<fs::path> out;
  if (!fs::is_directory(dir)) return out;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && extensions.count(e.path().extension().string())) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// The classes of a Tiled map's objects, in every layer and group.
void MapClasses(const nlohmann::json& layers, std::map<std::string, std::string>& out) {
  if (!layers.is_array()) return;
  for (const auto& layer : layers) {
    for (const auto& o : layer.value("objects", nlohmann::json::array()))
      for (const char* key : {"type", "class"})
        if (o.contains(key) && o[key].is_string() && !o[key].get<std::string>().empty())
          out.emplace(o[key].get<std::string>(), "a map object's class");
    MapClasses(layer.value("layers", nlohmann::json::array()), out);
  }
}

// The game's own names, each with what it names: read from `assets` and the game's folders of `src`.
std::map<std::string, std::string> GameNames(const fs::path& assets, const fs::path& src) {
  std::map<std::string, std::string> out;
  static const std::regex kTag(R"re("tag"\s*:\s*"([^"]+)")re");
  for (const char* folder : {"scenes", "templates"})
    for (const fs::path& f : FilesUnder(assets / folder, {".json"})) {
      out.emplace(f.stem().string(), std::string("a name of ") + folder);
      const std::string text = Read(f);
      for (std::sregex_iterator it(text.begin(), text.end(), kTag), end; it != end; ++it)
        out.emplace((*it)[1].str(), "a tag");
    }
  for (const fs::path& f : FilesUnder(assets / "maps", {".tmj"}))
    MapClasses(nlohmann::json::parse(Read(f), nullptr, false).value("layers", nlohmann::json::array()), out);
  static const std::regex kRegister(R"(RF_REGISTER_BEHAVIOUR\w*\(\s*(\w+))");
  for (const fs::path& f : FilesUnder(src, {".cpp"})) {
    if (f.lexically_relative(src).generic_string().starts_with("platform/")) continue;
    const std::string text = Read(f);
    for (std::sregex_iterator it(text.begin(), text.end(), kRegister), end; it != end; ++it)
      out.emplace((*it)[1].str(), "a behaviour of the game");
  }
  for (const std::string& w : kCommonWords) out.erase(w);
  return out;
}

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Where `name` stands as a whole word in `line` (not inside a longer identifier), or npos.
size_t FindWord(const std::string& line, const std::string& name) {
  for (size_t at = line.find(name); at != std::string::npos; at = line.find(name, at + 1)) {
    const size_t end = at + name.size();
    if ((at == 0 || !IsWordChar(line[at - 1])) && (end == line.size() || !IsWordChar(line[end]))) return at;
  }
  return std::string::npos;
}

std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Every line under `engine` that spells `program` (any case, anywhere) or one of `names` (as a word),
// one line each: "<file>:<line>: <what>".
std::vector<std::string> GameNamesInEngine(const fs::path& engine, const std::string& program,
                                           const std::map<std::string, std::string>& names) {
  std::vector<std::string> out;
  const std::string lowProgram = Lower(program);
  for (const fs::path& file : FilesUnder(engine, {".h", ".cpp"})) {
    std::ifstream in(file);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
      ++n;
      const std::string where = file.lexically_relative(engine).generic_string() + ":" + std::to_string(n) + ": ";
      if (Lower(line).find(lowProgram) != std::string::npos)
        out.push_back(where + "spells the program's name \"" + program + "\" (the game gives it: ProgramName())");
      for (const auto& [name, what] : names)
        if (FindWord(line, name) != std::string::npos) out.push_back(where + "spells \"" + name + "\", " + what);
    }
  }
  return out;
}

TEST(PlatformNames, TheEngineSpellsNoGameName) {
  const fs::path src = fs::path(REFUGIO_SOURCE_DIR) / "src";
  const std::map<std::string, std::string> names = GameNames(fs::path(REFUGIO_SOURCE_DIR) / "assets", src);
  // The names were found at all: the survivor's tag, the wall class, a scene, a behaviour.
  for (const char* known : {kSurvivorTag, kWallClass, "MenuInicio", "GUIS"}) EXPECT_TRUE(names.count(known)) << known;
  std::string all;
  for (const std::string& s : GameNamesInEngine(src / "platform", kProgramName, names)) all += s + "\n";
  EXPECT_EQ(all, "");
}

// A small engine with one line per case, checked by the same rules.
TEST(PlatformNames, EachSpellingIsFoundAndNamed) {
  const fs::path root = fs::temp_directory_path() / ("rf_engine_names_" + std::to_string(::getpid()));
  fs::remove_all(root);
  const std::map<std::string, std::string> names = {
      {"Player", "a tag"}, {"Mapa General", "a name of scenes"}, {"GUIS", "a behaviour of the game"}};
  struct Case {
    const char* line;
    const char* expected;  // part of the message, or empty when the line is the engine's own
  };
  const Case cases[] = {
      {"#define GAMENAME_FAST 1", "the program's name \"gamename\""},
      {"const std::string path = dir + \"/gamename.log\";", "the program's name"},
      {"// The GameName notice goes to stderr.", "the program's name"},
      {"if (o.tag == \"Player\") return;", "spells \"Player\", a tag"},
      {"Load(\"Mapa General\");", "spells \"Mapa General\", a name of scenes"},
      {"auto* g = Find<GUIS>();", "spells \"GUIS\", a behaviour of the game"},
      {"PlayerInput input;  // Players and GUISet are other words", ""},
      {"// the player moves the stick", ""},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    fs::create_directories(root / "scene");
    std::ofstream(root / "scene" / ("f" + std::to_string(i) + ".cpp")) << "// case\n" << cases[i].line << "\n";
  }
  const std::vector<std::string> found = GameNamesInEngine(root, "gamename", names);
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string hit;
    for (const std::string& f : found)
      if (f.starts_with("scene/f" + std::to_string(i) + ".cpp:2: ")) hit = f;
    if (*cases[i].expected) EXPECT_NE(hit.find(cases[i].expected), std::string::npos) << cases[i].line << ": got '" << hit << "'";
    else EXPECT_EQ(hit, "") << cases[i].line;
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace rf
