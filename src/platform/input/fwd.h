#pragma once
// Names of the input room's types, for headers that only point at them.

namespace rf {

struct StickState;
struct InputFrame;
struct OnScreenStickDef;
class OnScreenStick;
struct StickLayout;
class InputScript;
class InputRecorder;
class SdlInput;
class Joystick;
class StickOverlay;

}  // namespace rf
