#include "platform/content/scene_builder.h"

#include <filesystem>

#include "platform/content/scene_loader.h"
#include "platform/content/scene_texts.h"
#include "platform/content/tiled_map.h"
#include "platform/scene/json_file.h"
#include "platform/scene/log.h"
#include "platform/scene/object.h"

namespace rf {

namespace {

// Reads the map a scene file names (assets/maps/<name>.tmj), as the variant it names ("mapVariant",
// for maps drawn once for several visits), into object entries.
bool ReadSceneMap(Engine& engine, const SceneBuilderDef& builder, const nlohmann::json& scene,
                  const std::string& sceneFile, std::vector<MapEntry>& out, std::string& mapFile, MapBounds& area,
                  std::string* error) {
  const nlohmann::json& name = scene["map"];
  if (!name.is_string() || !ValidAssetName(name.get<std::string>())) {
    *error = sceneFile + ": field 'map': expected the name of a map in assets/maps";
    return false;
  }
  std::string variant;
  if (scene.contains("mapVariant")) {
    if (!scene["mapVariant"].is_string() || scene["mapVariant"].get<std::string>().empty()) {
      *error = sceneFile + ": field 'mapVariant': expected the name of one of the map's variants";
      return false;
    }
    variant = scene["mapVariant"].get<std::string>();
  }
  namespace fs = std::filesystem;
  const fs::path assets = fs::path(engine.assetsDir()).lexically_normal();
  const fs::path mapsDir = assets / "maps";
  mapFile = (mapsDir / (name.get<std::string>() + ".tmj")).string();
  nlohmann::json doc;
  if (!fs::exists(mapFile)) {
    *error = sceneFile + ": field 'map': no map '" + name.get<std::string>() + "' (" + mapFile + ")";
    return false;
  }
  if (!ReadJsonFile(mapFile, doc, error)) return false;
  TiledMapDef def;
  def.file = mapFile;
  def.bounds = &area;
  def.variant = variant;
  def.wallClass = builder.wallClass;
  def.wallSprite = builder.wallSprite;
  def.findTemplate = [&engine](std::string_view t, std::string* err) { return engine.FindTemplate(t, err); };
  // External tilesets: relative to the map's folder and inside the assets folder, nowhere else.
  def.readTileset = [mapsDir, assets](const std::string& source, nlohmann::json& ts, std::string* err) {
    fs::path rel(source);
    fs::path full = (mapsDir / rel).lexically_normal();
    fs::path inside = full.lexically_relative(assets);
    bool tsj = full.extension() == ".tsj" || full.extension() == ".json";
    if (source.empty() || rel.is_absolute() || inside.empty() || *inside.begin() == ".." || !tsj) {
      *err = "a tileset must be a .tsj file inside the assets folder, given relative to the map";
      return false;
    }
    return ReadJsonFile(full.string(), ts, err);
  };
  return ReadTiledMap(doc, def, out, error);
}

}  // namespace

GameObject* FileSceneBuilder::Instantiate(Engine& engine, const Template& t, Vec2 position, float rotationDeg,
                                          GameObject* parent) {
  SceneLoader loader(engine, t.file);
  GameObject* o = loader.Build(t.root, parent);
  if (!o || !loader.Finish()) {
    LogLine("Cannot copy template '" + t.name + "': " + loader.error());
    for (Handle h : loader.built())
      if (GameObject* b = engine.Get(h)) engine.Destroy(b);
    return nullptr;
  }
  o->SetPosition(position);
  o->SetRotation(rotationDeg);
  engine.FinishCreate(o);
  return o;
}

bool FileSceneBuilder::LoadScene(Engine& engine, const nlohmann::json& doc, std::string_view sceneName,
                                 std::string* error) {
  std::string file = std::string(sceneName);
  std::string err;
  bool hasMap = doc.is_object() && doc.contains("map");
  if (!doc.is_object() || !(hasMap || doc.contains("objects")) ||
      (doc.contains("objects") && !doc["objects"].is_array())) {
    if (error) *error = file + ": a scene file is {\"map\": \"MapName\" (optional), \"objects\": [ ... ]}";
    return false;
  }
  // The map is read and checked before anything is built.
  std::vector<MapEntry> mapEntries;
  std::string mapFile;
  MapBounds mapArea;
  if (hasMap && !ReadSceneMap(engine, def_, doc, file, mapEntries, mapFile, mapArea, &err)) {
    if (error) *error = err;
    return false;
  }
  // What the scene may show is made ready while it is built (its pictures are read on other threads).
  {
    SceneTexts texts(engine);
    for (const MapEntry& e : mapEntries) texts.Add(e.entry);
    if (doc.contains("objects"))
      for (const auto& entry : doc["objects"]) texts.Add(entry);
    engine.AnnounceSceneContent(texts.texts());
  }
  // The new scene is built beside the old one, so a file that fails to load leaves the old scene as it was.
  const uint32_t previousSerial = engine.BeginSceneBuild();
  // One load context for the map's objects and the scene file's: either may name the other's objects;
  // references resolve once both are built. The map's objects come first in creation order.
  SceneLoader loader(engine, file);
  std::vector<GameObject*> roots;
  bool ok = true;
  loader.SetFile(mapFile);
  for (const MapEntry& e : mapEntries) {
    GameObject* o = loader.Build(e.entry, nullptr, e.label);
    if (!o || (!e.alias.empty() && !loader.AddId(e.alias, o->handle(), e.label))) {
      ok = false;
      break;
    }
    roots.push_back(o);
  }
  loader.SetFile(file);
  if (ok && doc.contains("objects")) {
    for (const auto& entry : doc["objects"]) {
      GameObject* o = loader.Build(entry, nullptr);
      if (!o) {
        ok = false;
        break;
      }
      roots.push_back(o);
    }
  }
  if (ok) ok = loader.Finish();
  if (!ok) {
    if (error) *error = loader.error();
    engine.AbandonSceneBuild(previousSerial, loader.built());
    return false;
  }
  engine.EnterScene(sceneName,
                    hasMap ? std::optional<Engine::Bounds>(Engine::Bounds{{float(mapArea.minX), float(mapArea.minY)},
                                                                          {float(mapArea.maxX), float(mapArea.maxY)}})
                           : std::nullopt,
                    roots);
  return true;
}

}  // namespace rf
