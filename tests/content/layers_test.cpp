// The source tree keeps its layers one way (docs/ARCHITECTURE.md, "Layers"):
//   platform/  the engine: includes nothing outside platform/, and each of its rooms only itself and
//              the rooms below it (kRoomsBelow), never by a relative path;
//   core/      data and pure functions: platform/ and core/ only;
//   seams      <folder>/<name>_link.h: platform/ and core/ only;
//   game       player/, enemies/, items/, hud/, flow/, ads/, story/, i18n/: platform/, core/, their own
//              folder and the seam headers of other game folders;
//   app/       the program: anything in src/.
// Outside platform/ no file includes the SDL, Box2D or SQLite headers. A header that only points at
// an engine type names it through the room's fwd.h, never by a hand-written `class X;`, wherever it
// may include that fwd.h.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace rf {
namespace {

namespace fs = std::filesystem;

const std::set<std::string> kGameFolders = {"player", "enemies", "items", "hud", "flow", "ads", "story", "i18n"};

// The engine's rooms, bottom first, and the rooms each may include from (its own aside): the ones it
// links to in CMakeLists.txt and all that they see.
const std::map<std::string, std::set<std::string>> kRoomsBelow = {
    {"scene", {}},
    {"content", {"scene"}},
    {"physics", {"scene"}},
    {"store", {"content", "scene"}},
    {"render", {"content", "scene"}},
    {"audio", {"content", "scene"}},
    {"ui", {"render", "audio", "content", "scene"}},
    {"input", {"ui", "render", "audio", "content", "scene"}},
    {"services", {"ui", "render", "audio", "content", "scene"}},
    {"engine", {"physics", "store", "input", "services", "ui", "render", "audio", "content", "scene"}},
};

// The room of a path under src/ ("platform/render/text.h" -> "render"); empty outside platform/.
std::string RoomOf(const std::string& relPath) {
  if (!relPath.starts_with("platform/")) return {};
  const std::string rest = relPath.substr(9);
  const auto slash = rest.find('/');
  return slash == std::string::npos ? std::string() : rest.substr(0, slash);
}

bool IsSeam(const std::string& relPath) {
  const std::string name = fs::path(relPath).filename().string();
  return name.size() > 7 && name.ends_with("_link.h");
}

std::string TopFolder(const std::string& relPath) {
  const auto slash = relPath.find('/');
  return slash == std::string::npos ? std::string() : relPath.substr(0, slash);
}

// `path` relative to `root`, or empty when it lies outside it.
std::string Inside(const fs::path& root, const fs::path& path) {
  const fs::path rel = path.lexically_normal().lexically_relative(root.lexically_normal());
  const std::string s = rel.generic_string();
  if (s.empty() || s == "." || s.starts_with("..")) return {};
  return s;
}

// A declaration of a class or struct at namespace level (`class Engine;`), not a definition.
const std::regex kHandDeclaration(R"(^(?:class|struct) (\w+);)");

// The types the rooms' fwd.h files name, each with its room.
std::map<std::string, std::string> ForwardDeclaredTypes(const fs::path& src) {
  std::map<std::string, std::string> out;
  if (!fs::is_directory(src / "platform")) return out;
  for (const auto& room : fs::directory_iterator(src / "platform")) {
    std::ifstream in(room.path() / "fwd.h");
    std::smatch m;
    for (std::string line; std::getline(in, line);)
      if (std::regex_search(line, m, kHandDeclaration)) out.emplace(m[1].str(), room.path().filename().string());
  }
  return out;
}

// Every broken rule under `src`, one line each: "<file>:<line>: <what>".
std::vector<std::string> LayerViolations(const fs::path& src) {
  static const std::regex kQuoted(R"(^\s*#\s*include\s*"([^"]+)\")");
  static const std::regex kAngled(R"(^\s*#\s*include\s*<([^>]+)>)");
  static const std::regex kForbiddenSystem(R"(^(SDL[^/]*\.h|SDL2/.*|box2d/.*|sqlite3\.h)$)");
  std::vector<std::string> out;
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(src))
    if (e.is_regular_file() && (e.path().extension() == ".h" || e.path().extension() == ".cpp"))
      files.push_back(e.path());
  std::sort(files.begin(), files.end());
  const std::map<std::string, std::string> forwarded = ForwardDeclaredTypes(src);

  for (const fs::path& file : files) {
    const std::string rel = Inside(src, file);
    const std::string folder = TopFolder(rel);
    std::ifstream in(file);
    std::string line;
    int n = 0;
    auto broken = [&](const std::string& what) { out.push_back(rel + ":" + std::to_string(n) + ": " + what); };
    while (std::getline(in, line)) {
      ++n;
      std::smatch m;
      if (file.extension() == ".h" && file.filename() != "fwd.h" && std::regex_search(line, m, kHandDeclaration)) {
        // Allowed only where the fwd.h naming the type is out of reach: a room below the type's.
        const auto type = forwarded.find(m[1].str());
        if (type == forwarded.end()) continue;  // the game's own types have no fwd.h
        const std::string room = RoomOf(rel), typeRoom = type->second;
        const auto below = kRoomsBelow.find(room);
        if (room.empty() || room == typeRoom || (below != kRoomsBelow.end() && below->second.count(typeRoom)))
          broken("declares " + type->first + " by hand (include platform/" + typeRoom + "/fwd.h)");
        continue;
      }
      if (std::regex_search(line, m, kAngled)) {
        if (folder != "platform" && std::regex_match(m[1].str(), kForbiddenSystem))
          broken("<" + m[1].str() + "> is the engine's to include");
        continue;
      }
      if (!std::regex_search(line, m, kQuoted)) continue;
      const std::string inc = m[1].str();
      // A quoted include names a file next to the includer, else one under src/.
      fs::path target = file.parent_path() / inc;
      if (!fs::exists(target)) target = src / inc;
      const std::string to = Inside(src, target);
      if (to.empty()) {
        broken("\"" + inc + "\" lies outside src/");
        continue;
      }
      const std::string toFolder = TopFolder(to);
      if (folder == "platform" && toFolder == "platform") {
        const std::string room = RoomOf(rel), toRoom = RoomOf(to);
        const auto below = kRoomsBelow.find(room);
        if (below == kRoomsBelow.end())
          broken("\"" + room + "\" is not an engine room (see kRoomsBelow and CMakeLists.txt)");
        else if (inc.find("..") != std::string::npos)
          broken("the engine includes \"" + inc + "\" by a relative path (name it platform/<room>/...)");
        else if (toRoom != room && !below->second.count(toRoom))
          broken("the engine room " + room + " includes \"" + to + "\" from a room that is not below it");
        continue;
      }
      if (toFolder == folder && !(IsSeam(rel) && toFolder != "platform" && toFolder != "core")) continue;
      if (folder == "app") continue;
      if (toFolder == "platform") continue;
      if (folder == "platform") {
        broken("the engine includes \"" + to + "\"");
        continue;
      }
      if (toFolder == "core") continue;
      if (folder == "core") {
        broken("core/ includes \"" + to + "\"");
        continue;
      }
      if (IsSeam(rel)) {
        broken("seam header includes \"" + to + "\" (seams include only platform/ and core/)");
        continue;
      }
      if (kGameFolders.count(folder) && kGameFolders.count(toFolder) && IsSeam(to)) continue;
      broken("includes \"" + to + "\", which is not a seam header (<folder>/*_link.h)");
    }
  }
  return out;
}

TEST(LayersTest, TheSourceTreeKeepsItsLayers) {
  const std::vector<std::string> v = LayerViolations(fs::path(REFUGIO_SOURCE_DIR) / "src");
  std::string all;
  for (const std::string& s : v) all += s + "\n";
  EXPECT_TRUE(v.empty()) << all;
}

// A small tree with one include per case, checked by the same rules.
TEST(LayersTest, EachBrokenRuleIsFoundAndNamed) {
  const fs::path root = fs::temp_directory_path() / ("rf_layers_" + std::to_string(::getpid()));
  fs::remove_all(root);
  struct Case {
    const char* file;
    const char* include;  // the whole include line
    const char* expected;  // part of the message, or empty when the include is allowed
  };
  const Case cases[] = {
      {"platform/scene/a.cpp", "#include \"platform/scene/b.h\"", ""},
      {"platform/render/a.cpp", "#include \"platform/scene/b.h\"", ""},
      {"platform/ui/a.cpp", "#include \"platform/render/c.h\"", ""},
      {"platform/scene/g.cpp", "#include \"platform/render/c.h\"", "the engine room scene includes \"platform/render/c.h\""},
      {"platform/render/b.cpp", "#include \"platform/ui/d.h\"", "the engine room render includes \"platform/ui/d.h\""},
      {"platform/render/c.cpp", "#include \"platform/audio/e.h\"", "from a room that is not below it"},
      {"platform/render/d.cpp", "#include \"../scene/b.h\"", "by a relative path"},
      {"platform/attic/a.cpp", "#include \"platform/scene/b.h\"", "\"attic\" is not an engine room"},
      {"platform/scene/c.cpp", "#include \"hud/guis.h\"", "the engine includes \"hud/guis.h\""},
      {"platform/scene/d.cpp", "#include \"../../hud/guis.h\"", "the engine includes \"hud/guis.h\""},
      {"platform/scene/e.cpp", "#include \"../../../tests/x.h\"", "lies outside src/"},
      {"platform/render/f.cpp", "#include <SDL.h>", ""},
      {"core/a.cpp", "#include \"player/survivor_link.h\"", "core/ includes \"player/survivor_link.h\""},
      {"core/b.cpp", "#include \"platform/scene/b.h\"", ""},
      {"items/a.cpp", "#include \"player/survivor_link.h\"", ""},
      {"items/b.cpp", "#include \"hud/guis.h\"", "not a seam header"},
      {"items/c.cpp", "#include \"../hud/guis.h\"", "not a seam header"},
      {"items/d.cpp", "#include \"items/slot.h\"", ""},
      {"items/e.cpp", "#include \"slot.h\"", ""},
      {"items/f.cpp", "#include <SDL.h>", "<SDL.h> is the engine's to include"},
      {"items/g.cpp", "#include <box2d/box2d.h>", "<box2d/box2d.h> is the engine's to include"},
      {"player/x_link.h", "#include \"player/joystick_player.h\"", "seam header includes"},
      {"player/y_link.h", "#include \"core/item.h\"", ""},
      {"app/a.cpp", "#include \"player/joystick_player.h\"", ""},
      {"app/b.cpp", "#include <SDL.h>", "<SDL.h> is the engine's to include"},
      {"platform/render/g.h", "class Engine;", "declares Engine by hand (include platform/scene/fwd.h)"},
      {"platform/scene/h.h", "class Renderer;", ""},  // render/fwd.h is out of the scene's reach
      {"platform/scene/i.h", "struct Engine;", "declares Engine by hand"},
      {"items/h.h", "class Renderer;", "declares Renderer by hand (include platform/render/fwd.h)"},
      {"items/i.h", "class GUIS;", ""},
      {"items/j.h", "  class Engine;", ""},  // a nested type of the same name
  };
  for (const char* existing : {"platform/scene/b.h", "platform/render/c.h", "platform/ui/d.h", "platform/audio/e.h", "hud/guis.h", "player/survivor_link.h", "player/joystick_player.h",
                               "core/item.h", "items/slot.h"}) {
    fs::create_directories((root / existing).parent_path());
    std::ofstream(root / existing) << "#pragma once\n";
  }
  std::ofstream(root / "platform/scene/fwd.h") << "#pragma once\nnamespace rf {\nclass Engine;\n}\n";
  std::ofstream(root / "platform/render/fwd.h") << "#pragma once\nnamespace rf {\nclass Renderer;\n}\n";
  for (const Case& c : cases) {
    fs::create_directories((root / c.file).parent_path());
    std::ofstream(root / c.file) << "// case\n" << c.include << "\n";
  }
  const std::vector<std::string> found = LayerViolations(root);
  for (const Case& c : cases) {
    std::string hit;
    for (const std::string& f : found)
      if (f.starts_with(std::string(c.file) + ":2: ")) hit = f;
    if (*c.expected) EXPECT_NE(hit.find(c.expected), std::string::npos) << c.file << ": got '" << hit << "'";
    else EXPECT_EQ(hit, "") << c.file;
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace rf
