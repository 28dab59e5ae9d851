// Everything the game ships loads: every scene (with its map), every template, the item database;
// every reference resolves, every loot template names an item, every picture exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <algorithm>

#include "core/item.h"
#include "core/engine_names.h"
#include "core/scene_table.h"
#include "core/settings_keys.h"
#include "platform/content/repeat_entries.h"
#include "platform/scene/view_camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/store/settings_store.h"

namespace rf {
namespace {

namespace fs = std::filesystem;
const std::string kAssets = REFUGIO_ASSETS_DIR;

std::vector<std::string> Names(const std::string& dir, const std::string& ext) {
  std::vector<std::string> out;
  for (auto& e : fs::directory_iterator(kAssets + "/" + dir))
    if (e.path().extension() == ext) out.push_back(e.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

std::set<std::string> Manifest() {
  std::set<std::string> paths;
  std::ifstream in(kAssets + "/sprites/manifest.txt");
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) paths.insert(line);
  return paths;
}

// Every "sprite" value and animation frame in a scene or template document.
void CollectSprites(const nlohmann::json& j, std::vector<std::string>& out) {
  if (j.is_object()) {
    for (auto& [k, v] : j.items()) {
      if (k == "sprite" && v.is_string() && !v.get<std::string>().empty()) out.push_back(v.get<std::string>());
      if (k == "frames" && v.is_array())
        for (auto& f : v)
          if (f.is_string() && !f.get<std::string>().empty()) out.push_back(f.get<std::string>());  // "" shows nothing
      CollectSprites(v, out);
    }
  } else if (j.is_array()) {
    for (auto& v : j) CollectSprites(v, out);
  }
}

struct QuietLog {
  std::vector<std::string> lines;
  QuietLog() {
    SetLogToStderr(false);
    SetLogCapture([this](std::string_view l) { lines.emplace_back(l); });
  }
  ~QuietLog() {
    SetLogCapture(nullptr);
    SetLogToStderr(true);
  }
};

// Every tile and object layer of a map, those inside groups (a visit's variant) too, in map order.
void ForEachLayer(const nlohmann::json& layers, const std::function<void(const nlohmann::json&)>& fn) {
  for (const auto& layer : layers) {
    if (layer.value("type", "") == "group") ForEachLayer(layer.value("layers", nlohmann::json::array()), fn);
    else fn(layer);
  }
}

// Templates that scene files and maps place: they may name the scene's other objects, so the scene
// tests check them where they stand. Every other template is copied at run time and stands alone.
std::set<std::string> PlacedTemplates() {
  std::set<std::string> out;
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
    if (j.is_object()) {
      if (j.contains("template") && j["template"].is_string()) out.insert(j["template"].get<std::string>());
      for (auto& [k, v] : j.items()) walk(v);
    } else if (j.is_array()) {
      for (auto& v : j) walk(v);
    }
  };
  for (const std::string& n : Names("scenes", ".json")) {
    std::ifstream in(kAssets + "/scenes/" + n + ".json");
    walk(nlohmann::json::parse(in, nullptr, false));
  }
  for (const std::string& n : Names("maps", ".tmj")) {
    std::ifstream in(kAssets + "/maps/" + n + ".tmj");
    auto doc = nlohmann::json::parse(in, nullptr, false);
    ForEachLayer(doc.value("layers", nlohmann::json::array()), [&](const nlohmann::json& layer) {
      for (auto& o : layer.value("objects", nlohmann::json::array()))
        for (const char* key : {"type", "class"})
          if (o.contains(key) && o[key].is_string()) out.insert(o[key].get<std::string>());
    });
  }
  // Templates nested in placed templates stand in the same scenes.
  for (size_t before = 0; before != out.size();) {
    before = out.size();
    for (const std::string& n : std::set<std::string>(out)) {
      std::ifstream in(kAssets + "/templates/" + n + ".json");
      if (in) walk(nlohmann::json::parse(in, nullptr, false));
    }
  }
  return out;
}

TEST(Content, EveryTemplateCopiesCleanly) {
  auto names = Names("templates", ".json");
  ASSERT_FALSE(names.empty());
  auto placed = PlacedTemplates();
  for (const std::string& n : names) {
    if (placed.count(n)) continue;
    Engine engine{GameEngineDef()};
    QuietLog log;
    std::string err;
    const Template* t = engine.FindTemplate(n, &err);
    ASSERT_NE(t, nullptr) << err;
    EXPECT_NE(engine.Instantiate(*t, {0, 0}, 0), nullptr) << n << ": " << (log.lines.empty() ? "" : log.lines.back());
  }
}

TEST(Content, EverySceneAndItsMapLoadAndRunAFewFrames) {
  auto names = Names("scenes", ".json");
  ASSERT_FALSE(names.empty());
  for (const std::string& n : names) {
    Engine engine{GameEngineDef()};
    QuietLog log;
    std::string err;
    // A level is entered with its number stored, as the scene flow does.
    if (auto number = SceneNumber(n)) engine.store().SetInt(keys::kFaseAJugar, *number);
    ASSERT_TRUE(engine.LoadSceneNow(n, &err)) << n << ": " << err;
    for (int i = 0; i < 5; ++i) engine.Frame(0.02f);
    EXPECT_EQ(engine.activeSceneName(), n);
  }
}

// No black void: in a wide and in a tall window the view of every level stays on its map, and the
// map's floor covers every cell of it.
TEST(Content, EveryLevelViewStaysOnItsFloor) {
  for (const std::string& n : Names("scenes", ".json")) {
    std::ifstream in(kAssets + "/scenes/" + n + ".json");
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc.contains("map")) continue;
    SCOPED_TRACE(n);
    std::ifstream mapIn(kAssets + "/maps/" + doc["map"].get<std::string>() + ".tmj");
    auto map = nlohmann::json::parse(mapIn, nullptr, false);
    const int mapW = map.value("width", 0), mapH = map.value("height", 0);
    const int tileW = map.value("tilewidth", 1), tileH = map.value("tileheight", 1);
    // A tile whose picture is larger than a cell covers the cells up and right of its own.
    std::map<int64_t, std::pair<int, int>> cellsOf;
    for (auto ts : map.value("tilesets", nlohmann::json::array())) {
      const int64_t first = ts.value("firstgid", 1);
      if (ts.contains("source")) {  // an external tileset, beside the map
        std::ifstream tsIn(kAssets + "/maps/" + ts["source"].get<std::string>());
        ts = nlohmann::json::parse(tsIn, nullptr, false);
      }
      for (auto& t : ts.value("tiles", nlohmann::json::array()))
        cellsOf[first + t.value("id", 0)] = {std::max(1, t.value("imagewidth", tileW) / tileW),
                                             std::max(1, t.value("imageheight", tileH) / tileH)};
    }
    std::vector<bool> floor(size_t(mapW) * size_t(mapH), false);
    for (auto& layer : map.value("layers", nlohmann::json::array()))
      if (layer.value("type", "") == "tilelayer" && layer.contains("data"))
        for (size_t i = 0; i < floor.size() && i < layer["data"].size(); ++i)
          if (int64_t gid = layer["data"][i].get<int64_t>() & 0x0FFFFFFF; gid != 0) {
            auto [w, h] = cellsOf.count(gid) ? cellsOf[gid] : std::pair{1, 1};
            const int c = int(i) % mapW, r = int(i) / mapW;
            for (int y = std::max(0, r - h + 1); y <= r; ++y)
              for (int x = c; x < std::min(mapW, c + w); ++x) floor[size_t(y * mapW + x)] = true;
          }
    EXPECT_EQ(std::count(floor.begin(), floor.end(), false), 0) << "cells without a floor tile";

    Engine engine{GameEngineDef()};
    QuietLog log;
    std::string err;
    ASSERT_TRUE(engine.LoadSceneNow(n, &err)) << err;
    for (int i = 0; i < 5; ++i) engine.Frame(0.02f);
    auto bounds = engine.SceneBounds();
    ASSERT_TRUE(bounds);
    float cameraSize = 0;
    for (GameObject* o : engine.AllObjects())
      if (auto* c = o->Get<ViewCamera>()) cameraSize = c->size;
    for (float aspect : {16.0f / 9.0f, 1080.0f / 2340.0f}) {
      Engine::View v = engine.CameraView(aspect);
      SCOPED_TRACE(aspect);
      EXPECT_GE(v.center.x - v.halfSize.x, bounds->min.x - 1e-3f);
      EXPECT_LE(v.center.x + v.halfSize.x, bounds->max.x + 1e-3f);
      EXPECT_GE(v.center.y - v.halfSize.y, bounds->min.y - 1e-3f);
      EXPECT_LE(v.center.y + v.halfSize.y, bounds->max.y + 1e-3f);
      EXPECT_NEAR(v.halfSize.x / v.halfSize.y, aspect, 1e-3f);
      // The map is large enough for either shape to see as far as the camera's size says.
      EXPECT_NEAR(std::min(v.halfSize.x, v.halfSize.y), cameraSize, 1e-3f) << "the view zooms in: the map is too small";
    }
  }
}

TEST(Content, EveryMapIsUsedByAScene) {
  std::set<std::string> used;
  for (const std::string& n : Names("scenes", ".json")) {
    std::ifstream in(kAssets + "/scenes/" + n + ".json");
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_object() && doc.contains("map")) used.insert(doc["map"].get<std::string>());
  }
  for (const std::string& m : Names("maps", ".tmj")) {
    EXPECT_TRUE(used.count(m)) << "map " << m << " is in no scene";
  }
}

// A floor or a set of walls drawn twice drifts apart the first time one copy is edited: levels that
// share a layout share one map, each visit a variant of it (maps/README.md, "Variants").
TEST(Content, NoTwoMapsRepeatALayer) {
  std::map<std::string, std::string> seen;  // a layer's content -> where it was first seen
  for (const std::string& m : Names("maps", ".tmj")) {
    std::ifstream in(kAssets + "/maps/" + m + ".tmj");
    auto doc = nlohmann::json::parse(in, nullptr, false);
    ForEachLayer(doc.value("layers", nlohmann::json::array()), [&](const nlohmann::json& layer) {
      // What the layer builds: its cells, or its objects whatever Tiled numbered them.
      nlohmann::json content;
      if (layer.contains("data")) {
        content = {layer.value("width", 0), layer.value("height", 0), layer["data"]};
      } else {
        content = layer.value("objects", nlohmann::json::array());
        for (auto& o : content) o.erase("id");
      }
      if (content.empty()) return;
      const std::string here = "maps/" + m + ".tmj layer '" + layer.value("name", "") + "'";
      auto [it, fresh] = seen.emplace(content.dump(), here);
      EXPECT_TRUE(fresh) << here << " repeats " << it->second;
    });
  }
  EXPECT_FALSE(seen.empty());
}

// Every item has its pick-up, made from the loot pattern with the item's picture; a name that is no
// item is refused with the database named.
TEST(Content, EveryItemHasALootTemplateWithItsPicture) {
  std::string err;
  auto db = Database::Load(kAssets + "/items.json", &err);
  ASSERT_TRUE(db) << err;
  EngineDef def = GameEngineDef();
  def.assetsDir = kAssets;
  Engine engine(def);
  for (const Item& item : db->items()) {
    const std::string name = "Loot " + std::to_string(item.id);
    const Template* t = engine.FindTemplate(name, &err);
    ASSERT_NE(t, nullptr) << err;
    EXPECT_EQ(t->root.value("name", ""), name);
    EXPECT_EQ(t->root.value("tag", ""), "Loot");
    std::string sprite;
    for (const auto& b : t->root["behaviours"])
      if (b.value("type", "") == "SpriteRenderer") sprite = b.value("sprite", "");
    EXPECT_EQ(sprite, item.itemImage) << name;
    GameObject* copy = engine.Instantiate(*t, {0, 0}, 0);
    ASSERT_NE(copy, nullptr) << name;
    EXPECT_EQ(copy->name, name);
  }
  for (const char* bad : {"Loot 9999", "Loot 0"}) {
    EXPECT_EQ(engine.FindTemplate(bad, &err), nullptr) << bad;
    EXPECT_NE(err.find("items.json"), std::string::npos) << err;
  }
  EXPECT_EQ(engine.FindTemplate("Loot x", &err), nullptr);
  EXPECT_NE(err.find("no template 'Loot x'"), std::string::npos) << err;
}

TEST(Content, EveryPictureExists) {
  auto manifest = Manifest();
  ASSERT_FALSE(manifest.empty());
  std::string err;
  auto db = Database::Load(kAssets + "/items.json", &err);
  ASSERT_TRUE(db) << err;
  for (const Item& i : db->items())
    if (!i.itemImage.empty()) {
      EXPECT_TRUE(manifest.count(i.itemImage)) << "item " << i.id << ": " << i.itemImage;
    }
  for (const char* dir : {"templates", "scenes"})
    for (const std::string& n : Names(dir, ".json")) {
      std::ifstream in(kAssets + "/" + dir + "/" + n + ".json");
      std::vector<std::string> sprites;
      nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
      std::string err;
      EXPECT_TRUE(ExpandRepeatsInDocument(doc, &err)) << dir << "/" << n << ": " << err;
      CollectSprites(doc, sprites);
      for (auto& s : sprites) {
        EXPECT_TRUE(manifest.count(s)) << dir << "/" << n << ": " << s;
      }
    }
}

}  // namespace
}  // namespace rf
