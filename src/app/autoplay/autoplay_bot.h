#pragma once
// The autoplay bot: an input source like a player's sticks. Each frame it looks at the scene and sets
// the two sticks; it presses the same controls a player would (found by the operation they call).
// It walks to the nearest zombie it can see, aims and fires, reloads, picks up loot, heals when hurt,
// and presses the level's controls (new game, level end, the way home).
#include <string>
#include <vector>

#include "app/autoplay/autoplay_adverts.h"
#include "platform/scene/handle.h"
#include "platform/scene/vec2.h"

namespace rf {

class Engine;
class GameObject;

/// A walkable grid of the level built from the walls (layer 0), for paths around them.
class NavGrid {
 public:
  /// Samples the area around every wall and the given points with cells of `cell` world units.
  void Build(Engine& engine, Vec2 minCorner, Vec2 maxCorner, float cell, float clearance);
  bool Walkable(int x, int y) const;
  /// Spreads out from `from` over the walkable cells; later queries answer from this spread.
  void Flood(Vec2 from);
  /// Steps from the flood's start to `to` (infinite when no path exists).
  int StepsTo(Vec2 to) const;
  /// Cell centres from the flood's start to `to`, empty when no path exists.
  std::vector<Vec2> PathTo(Vec2 to) const;
  bool built() const { return w_ > 0; }

 private:
  int CellX(float x) const;
  int CellY(float y) const;
  Vec2 Centre(int x, int y) const;
  int GoalCell(Vec2 to) const;
  Vec2 origin_;
  float cell_ = 0.5f;
  int w_ = 0, h_ = 0;
  std::vector<unsigned char> free_;
  std::vector<int> prev_, steps_;
  int start_ = -1;
  bool startMoved_ = false;
};

class AutoplayBot {
 public:
  /// Sets the engine's sticks and presses controls for the coming frame. Call before Engine::Frame.
  void Frame(Engine& engine);

 private:
  bool PressControlCalling(Engine& engine, std::string_view op);
  void PlayLevel(Engine& engine, GameObject& player);
  void WalkTowards(Engine& engine, Vec2 from, Vec2 to);
  /// Picks a better weapon or a medicine in the backpack to equip; true when a drag is planned.
  bool PlanEquipment(Engine& engine);
  /// Carries out the planned drag over a few frames; true while it is busy.
  bool StepEquipment(Engine& engine);
  /// The object nearest by path among `candidates`, or null when none can be reached.
  GameObject* NearestReachable(const std::vector<GameObject*>& candidates, float maxDistance) const;

  std::string scene_;
  AutoplayAdverts adverts_;
  NavGrid grid_;
  std::vector<Vec2> path_;
  Vec2 pathGoal_;
  int repath_ = 0;
  int gridAge_ = 0;
  int floodAge_ = 0;
  int equipAge_ = 0;
  Handle lastTarget_;
  int sameTarget_ = 0;
  int equipStep_ = 0;
  int dragFrom_ = -1, dragTo_ = -1;
  int frame_ = 0;
  int pressCooldown_ = 0;
  Vec2 lastPos_;
  int stuckFrames_ = 0;
  int unstick_ = 0;
  Vec2 wander_;
};

}  // namespace rf
