#pragma once
// The bot's map of a level: a grid of cells a survivor fits in, built from the walls, and the
// shortest walks across it.
#include <vector>

#include "platform/scene/vec2.h"
#include "platform/scene/fwd.h"

namespace rf {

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
  std::vector<int> queue_;  // the spread's cells to visit, kept between spreads
  int start_ = -1;
  bool startMoved_ = false;
  bool flooded_ = false;  // spread out from start_ since the cells were last sampled
};

}  // namespace rf
