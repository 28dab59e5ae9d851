#pragma once
// An on-screen stick as the game sees it: a horizontal and a vertical value from -1 to 1. The active
// input source (touch, mouse, keyboard, gamepad, script, bot) fills the engine's stick input each step.
#include <string>

#include "platform/scene/behaviour.h"
#include "platform/scene/registry.h"
#include "platform/scene/vec2.h"

namespace rf {

class Joystick : public Behaviour {
 public:
  std::string role = "move";  ///< "move" (base placed where the touch begins) or "aim" (fixed base)

  float Horizontal() const { return Value().x; }
  float Vertical() const { return Value().y; }
  Vec2 Value() const;
  /// The aiming stick only: where a keyboard-and-mouse player points, as a direction to face while
  /// the stick itself reads zero (the button is up). Zero for other sources and for the walking stick.
  Vec2 Facing() const;

  /// An active Joystick shows its on-screen stick (the stick overlay draws the sticks of the roles
  /// that some active Joystick has).
  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<Joystick>& t) { t.Field("role", &Joystick::role); }

 private:
  bool shownAim_ = false;  // the role counted when it was enabled
};

}  // namespace rf
