// Feeds arbitrary bytes to the map reader and builds whatever it accepts into a scene: no input may
// crash, hang or leak; a bad map must come back as an error. Built only with -DREFUGIO_FUZZ=ON and clang:
//   cmake -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DREFUGIO_FUZZ=ON
//   ninja -C build-fuzz tiled_map_fuzz && build-fuzz/tiled_map_fuzz -max_len=4096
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
  rf::TiledMapDef def;
  def.file = "fuzz.tmj";
  def.wallClass = "Pared";
  def.wallSprite = "Mundo/Pared";
  def.findTemplate = [](std::string_view name, std::string* err) -> const rf::Template* {
    if (name == "Caja") return &box;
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
