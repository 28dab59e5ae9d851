#pragma once
// Each level's story task as places to pass: the behaviour types of its trigger areas, in the order a
// player meets them. The goal arrow points at them and the bot walks them. Pure data.
#include <array>
#include <string_view>

namespace rf::story {

struct LevelTask {
  std::string_view scene;
  std::array<std::string_view, 3> steps;  ///< trigger types in order; empty ones are unused
};

/// The task of scene `scene`, or null for a scene without one (the tutorial, the boss levels, the house).
const LevelTask* FindLevelTask(std::string_view scene);

}  // namespace rf::story
