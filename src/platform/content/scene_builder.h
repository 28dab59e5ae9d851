#pragma once
// The engine's scene builder: scene documents (their map first, read from assets/maps/) and template
// copies become objects through the scene loader.
#include <string>

#include "platform/scene/engine.h"

namespace rf {

struct SceneBuilderDef {
  /// The class of a map's wall objects and the picture of a wall that names none (TiledMapDef).
  std::string wallClass;
  std::string wallSprite;
};

class FileSceneBuilder final : public SceneBuilder {
 public:
  explicit FileSceneBuilder(SceneBuilderDef def) : def_(std::move(def)) {}
  /// A document with "map" also builds the objects of assets/maps/<map>.tmj, first; on error nothing
  /// of the document stays and *error names the file (scene or map), object and field.
  bool LoadScene(Engine& engine, const nlohmann::json& doc, std::string_view sceneName, std::string* error) override;
  /// The copy keeps the template's name; null (with a log line) when the template does not build.
  GameObject* Instantiate(Engine& engine, const Template& t, Vec2 position, float rotationDeg,
                          GameObject* parent) override;

 private:
  SceneBuilderDef def_;
};

}  // namespace rf
