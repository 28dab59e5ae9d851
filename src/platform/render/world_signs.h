#pragma once
// Guidance and feedback drawn over the world, never part of the scene: a sign over an object (the key
// or pad button that works it), numbers that rise from where a hit landed, an arrow at the screen's
// edge toward the next goal, and a red vignette that deepens as health runs low. The render system
// owns one and draws it after the world (the arrow after the interface); a scene load clears it.
#include <optional>
#include <string>
#include <vector>

#include "platform/render/draw_types.h"
#include "platform/render/fwd.h"
#include "platform/scene/vec2.h"

namespace rf {

/// A sign over a world point for one frame: a word in a badge (a key's name) or a picture (a pad's
/// button), or both side by side.
struct WorldSign {
  Vec2 at;
  std::string text;
  std::string sprite;
};

class WorldSigns {
 public:
  /// Shows `sign` in the frame being made (signs last one frame: whoever shows one shows it again).
  void Show(WorldSign sign) { pending_.push_back(std::move(sign)); }
  /// A number (or word) that rises from `at` and fades over `seconds` of real time.
  void Float(std::string text, Vec2 at, Rgba color, double now, float seconds = 0.8f);
  /// The place the arrow points at while it is off screen; none hides the arrow.
  void SetGoal(std::optional<Vec2> at) { goal_ = at; }
  std::optional<Vec2> goal() const { return goal_; }
  /// How deep the red vignette is, 0 (none) to 1.
  void SetVignette(float strength) { vignette_ = strength; }
  float vignette() const { return vignette_; }

  /// The frame's signs become the ones drawn (call once per frame, before drawing).
  void NextFrame(double now);
  /// Forgets everything (a new scene).
  void Clear();
  /// Draws the vignette, the rising numbers and the signs onto `target` with `map` (world to pixels)
  /// at real time `now`: under the interface.
  void Draw(Renderer& target, const ScreenMapping& map, SpriteCache& sprites, double now) const;
  /// Draws the goal arrow: over the interface, so the corners' controls never hide it.
  void DrawGoal(Renderer& target, const ScreenMapping& map, SpriteCache& sprites, double now) const;

  const std::vector<WorldSign>& shown() const { return shown_; }
  size_t floating() const { return floats_.size(); }

  /// Where the goal arrow sits on a target of `size` pixels for a goal at pixel `goal`, and its
  /// direction in degrees (0 = right, clockwise on screen); none while the goal is on screen. Pure.
  struct Arrow {
    PointF at;
    float degrees = 0;
  };
  static std::optional<Arrow> ArrowFor(PointF goal, PointF size, float margin);

 private:
  struct Floating {
    std::string text;
    Vec2 at;
    Rgba color;
    double start, until;
  };
  std::vector<WorldSign> pending_, shown_;
  std::vector<Floating> floats_;
  std::optional<Vec2> goal_;
  float vignette_ = 0;
};

}  // namespace rf
