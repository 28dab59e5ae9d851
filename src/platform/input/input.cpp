/*
 * Turns pointer places, held keys and raw gamepad axes into stick values with v up, and places and
 * draws the on-screen sticks. An OnScreenStick remembers which pointer took it: down sets the base
 * and the value, moves of that pointer recompute the value, and up or a new layout zeroes it.
 * Screen y grows downwards, so each conversion negates it once.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>

#include "platform/render/renderer.h"

namespace rf {

float StickState::Length() const { return std::sqrt(h * h + v * v); }

StickState ClampToUnit(float h, float v) {
  if (!std::isfinite(h) || !std::isfinite(v)) return {};
  float len = std::sqrt(h * h + v * v);
  if (len > 1.0f) return {h / len, v / len};
  return {h, v};
}

StickState OffAxis(StickState s) {
  constexpr float kOffAxis = 1e-3f;
  // At most one of the two lines acts: (1, 0) becomes (1, 0.001), and the second test then fails
  // because h is not zero.
  if (s.h != 0 && s.v == 0) s.v = kOffAxis;
  if (s.v != 0 && s.h == 0) s.h = kOffAxis;
  return s;
}

StickState KeyboardStick(bool up, bool down, bool left, bool right) {
  float h = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
  float v = (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f);
  return OffAxis(ClampToUnit(h, v));
}

StickState AimTowards(PointF from, PointF to, float minDistance) {
  float dx = to.x - from.x, dy = to.y - from.y;
  float len = std::sqrt(dx * dx + dy * dy);
  // Written as a negation so that a NaN distance also gives zero; the 1e-6 floor keeps the
  // division off zero when minDistance is 0.
  if (!(len >= std::max(minDistance, 1e-6f))) return {};
  return {dx / len, -dy / len};
}

StickState ApplyDeadZone(float x, float yDown, float deadZone) {
  StickState s = ClampToUnit(x, -yDown);
  float len = s.Length();
  // The 0.99 cap keeps the divisor 1 - deadZone above zero. With a dead zone of 0.2, a length of
  // 0.6 becomes 0.4 / 0.8 = 0.5.
  deadZone = std::clamp(deadZone, 0.0f, 0.99f);
  if (len <= deadZone) return {};
  float scaled = (len - deadZone) / (1.0f - deadZone);
  return {s.h / len * scaled, s.v / len * scaled};
}

bool OnScreenStick::PointerDown(int64_t pointerId, PointF p) {
  if (held_ || !def_.zone.Contains(p)) return false;
  held_ = true;
  pointer_ = pointerId;
  base_ = def_.floating ? p : def_.base;
  Update(p);
  return true;
}

bool OnScreenStick::PointerMove(int64_t pointerId, PointF p) {
  if (!held_ || pointerId != pointer_) return false;
  Update(p);
  return true;
}

bool OnScreenStick::PointerUp(int64_t pointerId) {
  if (!held_ || pointerId != pointer_) return false;
  Release();
  return true;
}

void OnScreenStick::Release() {
  held_ = false;
  value_ = {};
}

void OnScreenStick::SetDef(const OnScreenStickDef& def) {
  def_ = def;
  Release();
}

void OnScreenStick::Update(PointF p) {
  float r = def_.radius > 0.0f ? def_.radius : 1.0f;
  value_ = ClampToUnit((p.x - base_.x) / r, -(p.y - base_.y) / r);
}

PointF OnScreenStick::Knob() const {
  PointF b = Base();
  return {b.x + value_.h * def_.radius, b.y - value_.v * def_.radius};
}

StickLayout DefaultStickLayout(float width, float height) {
  float radius = std::max(24.0f, 0.12f * std::min(width, height));
  StickLayout l;
  l.move.floating = true;
  l.move.radius = radius;
  l.move.zone = {0.0f, 0.0f, width * 0.5f, height};
  l.move.base = {radius * 1.6f, height - radius * 1.6f};
  l.aim.floating = false;
  l.aim.radius = radius;
  l.aim.base = {width - radius * 1.6f, height - radius * 1.6f};
  // 1.5 radii stay inside the 1.6 radii between base and screen edge: at 1280 x 720 the radius is
  // 86.4, the reach 129.6 and the inset 138.24.
  float reach = radius * 1.5f;
  l.aim.zone = {l.aim.base.x - reach, l.aim.base.y - reach, 2.0f * reach, 2.0f * reach};
  return l;
}

void DrawStick(Renderer& renderer, const OnScreenStick& stick, const StickStyle& style) {
  PointF base = stick.Base();
  float r = stick.Def().radius;
  renderer.DrawCircle(base, r, style.base, true);
  renderer.DrawCircle(base, r, style.ring, false);
  renderer.DrawCircle(stick.Knob(), r * style.knobRadiusFraction, style.knob, true);
}

}  // namespace rf
