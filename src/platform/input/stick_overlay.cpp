#include "platform/input/stick_overlay.h"

#include "platform/render/renderer.h"

namespace rf {

void StickOverlay::SetLiveSticks(const OnScreenStick* move, const OnScreenStick* aim, PointF screenSize) {
  liveMove_ = move;
  liveAim_ = aim;
  liveSize_ = screenSize;
}

void StickOverlay::Draw(Renderer& target) const {
  // Paused, the sticks move nothing; the menus that pause the game show without them on top.
  if (engine_.timeScale == 0.0f) return;
  // Only a touch player needs them: on keys, mouse or pad they would hide the game for nothing.
  if (engine_.input().device != InputDevice::kTouch) return;
  PointF size = target.OutputSize();
  StickLayout defaults = DefaultStickLayout(size.x, size.y);
  for (bool aim : {false, true}) {
    if (!ShowsStick(aim)) continue;
    const OnScreenStick* live = aim ? liveAim_ : liveMove_;
    bool fits = live && liveSize_ == size;
    if (fits && live->Held()) {
      DrawStick(target, *live);
      continue;
    }
    // At rest on the screen, its knob showing the stick value from the keyboard, gamepad or script.
    OnScreenStick shown(fits ? live->Def() : aim ? defaults.aim : defaults.move);
    PointF b = shown.Def().base;
    Vec2 v = aim ? engine_.input().aim : engine_.input().move;
    if (!v.x && !v.y) {
      DrawStick(target, shown);
      continue;
    }
    float r = shown.Def().radius;
    if (shown.PointerDown(1, b)) shown.PointerMove(1, {b.x + v.x * r, b.y - v.y * r});
    DrawStick(target, shown);
  }
}

}  // namespace rf
