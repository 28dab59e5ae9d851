/*
 * Translates between scene numbers and names using kSceneTable. Number lookups index the table
 * directly, so each row must sit at the position of its number, while name lookups scan the rows.
 */
#include "core/scene_table.h"

namespace rf {

bool IsSceneNumber(int number) {
  return number >= 0 && number < static_cast<int>(kSceneTable.size());
}

std::optional<std::string_view> SceneName(int number) {
  if (!IsSceneNumber(number)) return std::nullopt;
  return kSceneTable[static_cast<size_t>(number)].name;
}

std::optional<int> SceneNumber(std::string_view name) {
  for (const SceneEntry& e : kSceneTable)
    if (e.name == name) return e.number;
  return std::nullopt;
}

bool IsKnownSceneName(std::string_view name) {
  // The world map is tested separately because SceneNumber yields nothing for it.
  return name == kWorldMapSceneName || SceneNumber(name).has_value();
}

}  // namespace rf
