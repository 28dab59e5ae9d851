#include "app/autoplay/nav_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/autoplay/bot_mode.h"
#include "platform/physics/physics_components.h"
#include "platform/scene/engine.h"

namespace rf {

// Clamped, so a point outside the grid maps to an edge cell: with origin 0 and cells of 0.5, x =
// 1.3 gives 2.6 and so cell 2, while x = -3 gives cell 0.
int NavGrid::CellX(float x) const { return std::clamp(int(std::floor((x - origin_.x) / cell_)), 0, w_ - 1); }
int NavGrid::CellY(float y) const { return std::clamp(int(std::floor((y - origin_.y) / cell_)), 0, h_ - 1); }
Vec2 NavGrid::Centre(int x, int y) const { return origin_ + Vec2{(x + 0.5f) * cell_, (y + 0.5f) * cell_}; }
bool NavGrid::Walkable(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_ && free_[size_t(y * w_ + x)]; }

void NavGrid::Build(Engine& engine, Vec2 lo, Vec2 hi, float cell, float clearance) {
  cell_ = cell;
  origin_ = lo;
  w_ = std::max(1, int(std::ceil((hi.x - lo.x) / cell)));
  h_ = std::max(1, int(std::ceil((hi.y - lo.y) / cell)));
  free_.assign(size_t(w_ * h_), 1);
  flooded_ = false;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      // Walls are solid colliders on layer 0; triggers there (doors, roofs) do not block.
      auto hits = OverlapCircle(engine, Centre(x, y), clearance, bot::kWallMask, false);
      free_[size_t(y * w_ + x)] = hits.empty();
    }
}

void NavGrid::Flood(Vec2 from) {
  if (!built()) return;
  int sx = CellX(from.x), sy = CellY(from.y);
  startMoved_ = false;
  if (!Walkable(sx, sy)) {
    // Pressed into a corner: start from the nearest walkable cell and step out to it first.
    int bx = sx, by = sy, bestD = 1 << 30;
    for (int dy = -4; dy <= 4; ++dy)
      for (int dx = -4; dx <= 4; ++dx)
        if (Walkable(sx + dx, sy + dy) && dx * dx + dy * dy < bestD) {
          bestD = dx * dx + dy * dy;
          bx = sx + dx;
          by = sy + dy;
        }
    startMoved_ = bx != sx || by != sy;
    sx = bx;
    sy = by;
  }
  // The spread depends on nothing but the start and the cells: from the same start on the same
  // grid it would come out the same.
  if (flooded_ && start_ == sy * w_ + sx) return;
  start_ = sy * w_ + sx;
  flooded_ = true;
  prev_.assign(size_t(w_ * h_), -1);
  steps_.assign(size_t(w_ * h_), -1);
  std::vector<int>& q = queue_;  // first in, first out: every cell enters once
  q.clear();
  prev_[size_t(start_)] = start_;
  steps_[size_t(start_)] = 0;
  q.push_back(start_);
  // The neighbours in the order of the loops further down, so both ways reach cells alike.
  const int along[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
  for (size_t head = 0; head < q.size(); ++head) {
    int c = q[head];
    int cx = c % w_, cy = c / w_;
    if (cx > 0 && cy > 0 && cx < w_ - 1 && cy < h_ - 1) {
      // Away from the border every neighbour is on the grid: no bounds to check.
      const unsigned char* free = free_.data();
      for (const auto& [dx, dy] : along) {
        const int n = c + dy * w_ + dx;
        if (!free[n]) continue;
        if (dx && dy && (!free[c + dx] || !free[c + dy * w_])) continue;  // no corner cutting
        if (prev_[size_t(n)] != -1) continue;
        prev_[size_t(n)] = c;
        steps_[size_t(n)] = steps_[size_t(c)] + 1;
        q.push_back(n);
      }
      continue;
    }
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        if (!dx && !dy) continue;
        int nx = cx + dx, ny = cy + dy;
        if (!Walkable(nx, ny)) continue;
        if (dx && dy && (!Walkable(cx + dx, cy) || !Walkable(cx, cy + dy))) continue;  // no corner cutting
        int n = ny * w_ + nx;
        if (prev_[size_t(n)] != -1) continue;
        prev_[size_t(n)] = c;
        steps_[size_t(n)] = steps_[size_t(c)] + 1;
        q.push_back(n);
      }
  }
}

int NavGrid::GoalCell(Vec2 to) const {
  // A target pressed against a wall stands in a cell too close to it: the nearest reached cell
  // around it will do.
  int tx = CellX(to.x), ty = CellY(to.y);
  int best = -1, bestD = 1 << 30;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      int x = tx + dx, y = ty + dy;
      if (x < 0 || y < 0 || x >= w_ || y >= h_ || steps_[size_t(y * w_ + x)] < 0) continue;
      if (int d = dx * dx + dy * dy; d < bestD) {
        bestD = d;
        best = y * w_ + x;
      }
    }
  return best;
}

int NavGrid::StepsTo(Vec2 to) const {
  if (start_ < 0) return std::numeric_limits<int>::max();
  int goal = GoalCell(to);
  return goal < 0 ? std::numeric_limits<int>::max() : steps_[size_t(goal)];
}

std::vector<Vec2> NavGrid::PathTo(Vec2 to) const {
  std::vector<Vec2> out;
  if (start_ < 0) return out;
  int goal = GoalCell(to);
  if (goal < 0) return out;
  // Follows the predecessors back from the goal, hence the reversal below; the start cell is left
  // out unless Flood had to move it.
  for (int c = goal; c != start_; c = prev_[size_t(c)]) out.push_back(Centre(c % w_, c / w_));
  if (startMoved_) out.push_back(Centre(start_ % w_, start_ / w_));
  std::reverse(out.begin(), out.end());
  // The walk ends on the exact target, since GoalCell may have settled on a cell beside it.
  if (!out.empty()) out.back() = to;
  return out;
}

}  // namespace rf
