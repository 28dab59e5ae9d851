#pragma once
// The texts a scene holds: every string value of its entries (its own objects, its map's) and of the
// templates they name, followed to any depth. The engine hands them to its systems once the scene is
// entered (EngineSystem::SceneContent), so what the scene may show can be read before its first frame.
#include <nlohmann/json.hpp>

#include <string>
#include <unordered_set>
#include <vector>

#include "platform/scene/engine.h"

namespace rf {

class SceneTexts {
 public:
  /// Templates are looked up in `engine` (its assets folder's templates/, listed once here).
  explicit SceneTexts(Engine& engine);
  /// Adds the strings of one scene-file entry, and of every template file one of them names.
  void Add(const nlohmann::json& entry);
  /// Every string added, each once, in the order first met.
  const std::vector<std::string>& texts() const { return texts_; }

 private:
  void Walk(const nlohmann::json& j, std::vector<std::string>& templates);

  Engine& engine_;
  std::unordered_set<std::string> templateFiles_;  // names of the template files
  std::unordered_set<std::string> seen_;
  std::vector<std::string> texts_;
};

}  // namespace rf
