#pragma once
// Turns SDL events into InputFrames: on-screen sticks by touch or mouse, WASD/arrows, the
// mouse aiming from the survivor while the left button is held, and gamepads (hot-plugged).
// Only the app's window runner uses this; game code sees InputFrame alone.

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input.h"
#include "platform/render/sprites.h"

union SDL_Event;
struct _SDL_GameController;

namespace rf {

/// Settings of an SdlInput.
struct SdlInputDef {
  /// Radial dead zone of gamepad sticks, as a fraction of full travel.
  float deadZone = 0.2f;
  /// Open gamepads (takes SDL's game-controller subsystem). Off for tests that need no devices.
  bool gamepads = true;
  /// A file of extra gamepad mappings in SDL's gamecontrollerdb.txt format, read when present (the
  /// player's own, in the program's config folder: UserFolder(UserDir::kConfig)). SDL's own
  /// SDL_GAMECONTROLLERCONFIG and SDL_GAMECONTROLLERCONFIG_FILE settings are read by SDL as well.
  std::string mappingsFile{};
  /// Where problems go (a gamepad that will not open). Null writes to stderr.
  LogFn log{};
};

class SdlInput {
 public:
  explicit SdlInput(SdlInputDef def = {});
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  /// Lays the sticks out for a screen of this size in window coordinates (the coordinates of
  /// mouse events), with DefaultStickLayout. Call at start and after every resize.
  void SetScreenSize(float width, float height);
  /// Replaces the stick layout (releases both sticks).
  void SetStickLayout(const StickLayout& layout);
  /// The survivor's position on screen (window coordinates): the mouse aims from here.
  void SetAimOrigin(PointF screenPos) { aimOrigin_ = screenPos; }
  /// Makes a key (SDL key name, e.g. "Escape", "I", "Space") add `control` to presses when
  /// pressed. False for an unknown key name.
  bool BindKey(std::string_view keyName, std::string control);
  /// The same for a gamepad button (SDL name: "a", "b", "x", "y", "start", "back", ...).
  bool BindButton(std::string_view buttonName, std::string control);
  /// Forgets every key and button binding (before binding a new set).
  void ClearBindings();
  /// While on, keys and buttons go into the frame's lists but press no control (a rebinding waits).
  void SetCapturing(bool on) { capturing_ = on; }
  /// Rumbles every open gamepad that can, at `strength` 0..1 for `seconds`.
  void Rumble(float strength, float seconds);

  /// Clears this frame's presses and flags; call once per frame before handling its events.
  void BeginFrame();
  /// Feeds one event. Returns true when the event was used (a stick took a pointer, a bound
  /// key...). Pointer events the UI already consumed should not be passed in.
  bool Handle(const SDL_Event& event);
  /// Notes which device the event comes from (Handle does too): the window's events go through this
  /// before the interface takes its pointers, so a tap on a button counts as touch.
  void Observe(const SDL_Event& event);
  /// The device used last.
  InputDevice device() const { return device_; }
  /// Feeds a pad's doings as that pad's own events (a pad no device list holds: the bot playing as a
  /// pad player): its sticks' axes (-1..1, in the pad's sense: y down) and the buttons that went
  /// down and up again since the last frame (SDL names: "a", "dpup", "start", ...).
  void FeedPad(float leftX, float leftY, float rightX, float rightY, const std::vector<std::string>& buttons);
  /// BeginFrame, then drains SDL's event queue through Handle.
  void PollEvents();
  /// The sticks and presses as they stand now.
  InputFrame Frame() const;

  const OnScreenStick& MoveStick() const { return move_; }
  const OnScreenStick& AimStick() const { return aim_; }
  /// Gamepads currently open.
  size_t GamepadCount() const { return pads_.size(); }

 private:
  struct Pad {
    _SDL_GameController* controller = nullptr;
    std::array<float, 4> axes{};  // left x, left y, right x, right y in −1..1 (y down)
  };
  void ReleaseAll();
  void Log(const std::string& line) const;
  bool PointerDown(int64_t id, PointF p, bool mouse);

  SdlInputDef def_;
  bool controllerSubsystem_ = false;
  PointF screen_{1280.0f, 720.0f};
  OnScreenStick move_, aim_;
  PointF aimOrigin_;
  PointF mouse_;
  bool mouseAiming_ = false;
  bool mouseInUse_ = false;  // the mouse moved after the last touch or gamepad stick
  InputDevice device_ = InputDevice::kKeyboardMouse;
  bool capturing_ = false;
  std::set<int> heldKeys_;  // scancodes of the walking keys
  std::map<int32_t, std::vector<std::string>> keyBinds_;
  std::map<int, std::vector<std::string>> buttonBinds_;
  std::map<int32_t, Pad> pads_;  // by joystick instance id
  InputFrame frame_;
};

}  // namespace rf
