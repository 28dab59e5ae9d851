// Feeds arbitrary bytes to the map reader and builds whatever it accepts into a scene: no input may
// crash, hang or leak; a bad map must come back as an error. scripts/fuzz.sh tiled_map runs it from the
// shipped maps.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/engine.h"
#include "core/engine_names.h"
#include "platform/content/scene_loader.h"
#include "platform/content/tiled_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
  if (doc.is_discarded()) return 0;
  // One template with a box at its root, so rectangles hand their size on.
  static const rf::Template box{"Caja", "fuzz/Caja.json",
                                nlohmann::json::parse(R"({"name":"Caja","behaviours":[{"type":"BoxCollider"}]})")};
  // Any external tileset reads as one whose first tiles have pictures, so the shipped maps (seeds:
  // assets/maps) get past their tileset to their layers.
  static const nlohmann::json tileset = [] {
    nlohmann::json tiles = nlohmann::json::array();
    for (int id = 0; id < 64; ++id) tiles.push_back({{"id", id}, {"image", "../sprites/Mundo/T" + std::to_string(id) + ".png"}});
    return nlohmann::json{{"name", "Mundo"}, {"tilewidth", 32}, {"tileheight", 32}, {"tiles", tiles}};
  }();
  rf::TiledMapDef def;
  def.file = "fuzz.tmj";
  def.wallClass = "Pared";
  def.wallSprite = "Mundo/Pared";
  def.readTileset = [](const std::string& source, nlohmann::json& out, std::string* err) {
    if (source.empty() || source.size() > 64) {
      *err = "no tileset";
      return false;
    }
    out = tileset;
    return true;
  };
  // Every class that is not a wall names the box template (the shipped maps use the game's templates).
  def.findTemplate = [](std::string_view name, std::string* err) -> const rf::Template* {
    if (!name.empty() && name.size() < 40) return &box;
    *err = "no template";
    return nullptr;
  };
  std::vector<rf::MapEntry> entries;
  std::string error;
  if (!rf::ReadTiledMap(doc, def, entries, &error)) return 0;
  rf::Engine engine{rf::GameEngineDef()};
  rf::SceneLoader loader(engine, def.file);
  for (const rf::MapEntry& e : entries) {
    rf::GameObject* o = loader.Build(e.entry, nullptr, e.label);
    if (!o || (!e.alias.empty() && !loader.AddId(e.alias, o->handle(), e.label))) return 0;
  }
  loader.Finish();
  return 0;
}
