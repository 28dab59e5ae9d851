/*
 * Reads the engine's stick input by role, and reports to the stick overlay, if there is one, when
 * a stick becomes active or inactive.
 */
#include "platform/input/joystick.h"

#include "platform/scene/engine.h"
#include "platform/input/stick_overlay.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(Joystick)

Vec2 Joystick::Value() const { return role == "aim" ? engine().input().aim : engine().input().move; }
Vec2 Joystick::Facing() const { return role == "aim" ? engine().input().face : Vec2{}; }

void Joystick::OnEnable() {
  // Kept so that OnDisable lowers the same count even if role changes meanwhile.
  shownAim_ = role == "aim";
  if (auto* r = engine().GetSystem<StickOverlay>()) r->StickShown(shownAim_, true);
}

void Joystick::OnDisable() {
  if (auto* r = engine().GetSystem<StickOverlay>()) r->StickShown(shownAim_, false);
}

}  // namespace rf
