#pragma once
// What the autoplay bot does with the level's loot containers and in the house: it walks into each
// container once and carries off what fits in the backpack; at home it puts its spare weapons and
// armour in the chest (buying the chest first when it can), buys a better gun or ammunition for the
// one it carries, and then walks to the map border and goes on to the next level.
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "platform/scene/handle.h"
#include "platform/scene/vec2.h"

namespace rf {

class Engine;

class AutoplayHub {
 public:
  struct Hands {
    std::function<void(Vec2)> walkTo;               ///< one frame's walk along a path to a point
    std::function<bool(std::string_view)> press;    ///< presses an active control calling that operation
    std::function<bool(Vec2)> reachable;            ///< a path leads there
  };
  /// Drives this frame when there is something of the above to do; false leaves the frame to the
  /// rest of the bot. `fighting`: a zombie is in sight (containers wait).
  bool Frame(Engine& engine, Vec2 me, bool fighting, const Hands& hands);

 private:
  bool LootView(Engine& engine, const Hands& hands);
  bool Containers(Engine& engine, Vec2 me, const Hands& hands);
  bool House(Engine& engine, Vec2 me, const Hands& hands);
  bool Chest(Engine& engine, Vec2 me, const Hands& hands);
  bool Shop(Engine& engine, Vec2 me, const Hands& hands);
  bool Border(Engine& engine, Vec2 me, const Hands& hands);

  std::string scene_;
  std::set<int> visited_;  // container ids opened in this scene
  int phase_ = 0;          // house: 0 chest, 1 shop, 2 border
  int step_ = 0;
  int wait_ = 0;
  int bought_ = 0;
  int page_ = 0;           // shop: weapon pages opened so far
  int frames_ = 0;         // frames spent on the current phase
};

}  // namespace rf
