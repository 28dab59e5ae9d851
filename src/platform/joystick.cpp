/*
 * Reads the stick value for the role from the engine's input.
 */
#include "platform/joystick.h"

#include "platform/engine.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(Joystick)

Vec2 Joystick::Value() const { return role == "aim" ? engine().input().aim : engine().input().move; }

}  // namespace rf
