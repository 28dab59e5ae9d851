#pragma once
// Input as plain data. Each step the engine reads a movement and an aiming stick (−1..1 per
// axis, h right-positive, v up-positive) and the controls pressed since the last frame. The
// pure math of the on-screen sticks, keyboard, mouse aiming and gamepad dead zone lives here so
// it can be tested without SDL; SdlInput (input_sdl.h) feeds it from SDL events.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/draw_types.h"
#include "platform/render/fwd.h"
#include "platform/scene/engine.h"

namespace rf {

/// One stick: h in −1..1 (right positive), v in −1..1 (up positive), length at most 1.
struct StickState {
  float h = 0.0f, v = 0.0f;

  float Length() const;
  bool IsZero() const { return h == 0.0f && v == 0.0f; }
  friend bool operator==(const StickState&, const StickState&) = default;
};

/// What the player did this frame.
struct InputFrame {
  StickState move;  ///< walking
  StickState aim;   ///< aiming; non-zero means the trigger is held
  /// Controls pressed this frame, by name, in order (bound keys or gamepad buttons).
  std::vector<std::string> presses;
  /// Keyboard and mouse: the direction from the survivor to the pointer, button held or not; zero when
  /// another source was used last.
  StickState face;
  /// The pointer's place (window pixels) while the mouse is the source in use, for the crosshair.
  bool pointerShown = false;
  PointF pointer;
  /// Names of the keys and gamepad buttons that went down this frame (SDL names), bound or not.
  std::vector<std::string> keys, buttons;
  bool focusLost = false;         ///< the window lost the focus or the app went to the background
  bool quit = false;              ///< the window was closed or the app asked to quit
  bool toggleFullscreen = false;  ///< F11 or Alt+Enter was pressed
  bool resized = false;           ///< the window changed size
  /// The device used last: a touch shows the on-screen sticks, a key, the mouse or a pad hides them.
  InputDevice device = InputDevice::kKeyboardMouse;
};

/// Scales a vector down to length 1 when it is longer; shorter vectors stay as they are.
StickState ClampToUnit(float h, float v);

/// A direction never exactly on an axis: an exact axis value (keys, a mouse on the same pixel row, a
/// centred gamepad axis) is nudged a hair's breadth off it. A thumb on a stick never lands on an exact
/// axis, and the survivor only turns, fires and is freed after standing still for directions off
/// both axes; nudged, keys, mouse and gamepad work him as a stick would. Zero stays zero.
StickState OffAxis(StickState s);

/// The walking direction from held keys (WASD or arrows); opposite keys cancel, diagonals are
/// normalised to length 1.
StickState KeyboardStick(bool up, bool down, bool left, bool right);

/// The aiming direction (length 1) from `from` towards `to`, both in screen pixels; zero when
/// they are less than `minDistance` pixels apart.
StickState AimTowards(PointF from, PointF to, float minDistance = 1.0f);

/// A radial dead zone for a gamepad stick given raw axes in −1..1 (screen sense: y down):
/// below `deadZone` gives 0, above it the length is rescaled to run from 0 to 1. The result is
/// in stick sense (v up).
StickState ApplyDeadZone(float x, float yDown, float deadZone);

/// Where an on-screen stick lives.
struct OnScreenStickDef {
  /// Pointers that go down inside this rectangle (pixels) take the stick.
  RectF zone{};
  /// True: the base is placed where the pointer goes down. False: the base stays at `base`.
  bool floating = true;
  /// The fixed base centre (and the resting place drawn while a floating stick is idle).
  PointF base{};
  /// Knob travel in pixels for a full deflection.
  float radius = 80.0f;
};

/// An on-screen stick driven by one pointer (a touch finger or the mouse) at a time.
/// Value = offset of the pointer from the base / radius, clamped to length 1, v up.
class OnScreenStick {
 public:
  explicit OnScreenStick(OnScreenStickDef def = {}) : def_(def) {}

  /// A pointer went down at `p`. Returns true when the stick takes it (inside the zone and not
  /// already held); a floating stick then places its base at `p`.
  bool PointerDown(int64_t pointerId, PointF p);
  /// The pointer moved; ignored unless it holds the stick. Returns true when it does.
  bool PointerMove(int64_t pointerId, PointF p);
  /// The pointer went up; the stick returns to 0. Returns true when it held the stick.
  bool PointerUp(int64_t pointerId);
  /// Lets go whatever holds the stick (focus lost, layout change).
  void Release();

  StickState Value() const { return value_; }
  bool Held() const { return held_; }
  int64_t PointerId() const { return pointer_; }
  /// Base centre in pixels (the resting place when idle).
  PointF Base() const { return held_ ? base_ : def_.base; }
  /// Knob centre in pixels.
  PointF Knob() const;
  const OnScreenStickDef& Def() const { return def_; }
  /// Replaces the layout (e.g. after a resize); releases the stick.
  void SetDef(const OnScreenStickDef& def);

 private:
  void Update(PointF p);

  OnScreenStickDef def_;
  bool held_ = false;
  int64_t pointer_ = 0;
  PointF base_;
  StickState value_;
};

/// The usual layout of the two sticks for a screen of `width` × `height` pixels: the movement
/// stick floats in the left half, the aiming stick is fixed near the bottom-right corner.
struct StickLayout {
  OnScreenStickDef move, aim;
};
StickLayout DefaultStickLayout(float width, float height);

/// Colours of the drawn sticks.
struct StickStyle {
  Rgba base{255, 255, 255, 60};
  Rgba ring{255, 255, 255, 140};
  Rgba knob{255, 255, 255, 150};
  float knobRadiusFraction = 0.45f;  ///< knob radius as a fraction of the stick radius
};

/// Draws one stick (base circle, its outline and the knob) through the renderer.
void DrawStick(Renderer& renderer, const OnScreenStick& stick, const StickStyle& style = {});

}  // namespace rf
