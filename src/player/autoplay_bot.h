#pragma once
// The autoplay bot: an input source like a player's sticks. Each frame it looks at the scene and sets
// the two sticks; it presses the same controls a player would (found by the operation they call).
// It walks to the nearest zombie it can see, aims and fires, reloads, picks up loot, heals when hurt,
// and presses the level's controls (new game, level end, the way home).
#include <string>
#include <vector>

#include "platform/vec2.h"

namespace rf {

class Engine;
class GameObject;

/// A walkable grid of the level built from the walls (layer 0), for paths around them.
class NavGrid {
 public:
  /// Samples the area around every wall and the given points with cells of `cell` world units.
  void Build(Engine& engine, Vec2 minCorner, Vec2 maxCorner, float cell, float clearance);
  bool Walkable(int x, int y) const;
  /// Cell centres from `from` to `to` (both world points), empty when no path exists.
  std::vector<Vec2> Path(Vec2 from, Vec2 to) const;
  bool built() const { return w_ > 0; }

 private:
  int CellX(float x) const;
  int CellY(float y) const;
  Vec2 Centre(int x, int y) const;
  Vec2 origin_;
  float cell_ = 0.5f;
  int w_ = 0, h_ = 0;
  std::vector<unsigned char> free_;
};

class AutoplayBot {
 public:
  /// Sets the engine's sticks and presses controls for the coming frame. Call before Engine::Frame.
  void Frame(Engine& engine);

 private:
  bool PressControlCalling(Engine& engine, std::string_view op);
  void PlayLevel(Engine& engine, GameObject& player);
  void WalkTowards(Engine& engine, Vec2 from, Vec2 to);

  std::string scene_;
  NavGrid grid_;
  std::vector<Vec2> path_;
  Vec2 pathGoal_;
  int repath_ = 0;
  int frame_ = 0;
  int pressCooldown_ = 0;
  Vec2 lastPos_;
  int stuckFrames_ = 0;
  Vec2 wander_;
};

}  // namespace rf
