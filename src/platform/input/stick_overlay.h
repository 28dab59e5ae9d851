#pragma once
// The on-screen sticks drawn over the game while touch is the device in use: those of the roles some
// active Joystick has, at rest showing the stick value, or as the touch holds them. The
// engine's set-up adds it as a system and as an overlay of the render system.
#include "platform/input/input.h"
#include "platform/render/fwd.h"
#include "platform/scene/engine.h"

namespace rf {

class StickOverlay final : public EngineSystem {
 public:
  explicit StickOverlay(Engine& engine) : engine_(engine) {}

  /// The on-screen sticks of the window's input (not owned; they must outlive the overlay or be
  /// detached with nulls). `screenSize` is the size they were laid out for; on targets of another
  /// size the sticks are drawn from the default layout instead.
  void SetLiveSticks(const OnScreenStick* move, const OnScreenStick* aim, PointF screenSize);
  /// Counts of active Joysticks per role, kept by Joystick's OnEnable / OnDisable.
  void StickShown(bool aim, bool on) { (aim ? aimSticks_ : moveSticks_) += on ? 1 : -1; }
  bool ShowsStick(bool aim) const { return (aim ? aimSticks_ : moveSticks_) > 0; }
  /// Draws the sticks shown onto `target` (nothing while the game is paused or touch is not in use).
  void Draw(Renderer& target) const;

 private:
  Engine& engine_;
  const OnScreenStick* liveMove_ = nullptr;
  const OnScreenStick* liveAim_ = nullptr;
  PointF liveSize_;
  int moveSticks_ = 0, aimSticks_ = 0;
};

}  // namespace rf
