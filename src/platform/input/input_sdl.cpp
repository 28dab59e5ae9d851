/*
 * Folds SDL events into state that Frame turns into one InputFrame. Handle keeps two kinds of
 * state: what lasts between frames (sticks, held walking keys, pad axes, the mouse) and what
 * belongs to one frame (presses, names, flags in frame_). BeginFrame empties only the second kind,
 * so it has to run before a frame's events and not between them and Frame. Frame then picks one
 * source each for walking and aiming by a fixed precedence, without changing anything. Losing
 * focus or going to the background drops all that is held.
 */
#include "platform/input/input_sdl.h"

#include "platform/input/gamepad_kind.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace rf {

namespace {

constexpr int64_t kMousePointer = -1;

// Sint16 reaches one step further down than up: -32768 / 32767 is just below -1, so the clamp
// keeps the result within -1..1.
float AxisValue(Sint16 raw) { return std::max(-1.0f, static_cast<float>(raw) / 32767.0f); }

// The family of a pad, by SDL's type for it.
GamepadKind KindOf(SDL_GameController* gc) {
  // A pad of a type not listed, an unknown one included, counts as kXbox.
  switch (SDL_GameControllerGetType(gc)) {
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5:
      return GamepadKind::kPlayStation;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
      return GamepadKind::kNintendo;
    default:
      return GamepadKind::kXbox;
  }
}

}  // namespace

// A failed subsystem start is logged and not fatal: controllerSubsystem_ stays false, device-added
// events are then ignored, and keys, mouse and touch work on.
SdlInput::SdlInput(SdlInputDef def) : def_(std::move(def)) {
  if (def_.gamepads) {
    controllerSubsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllerSubsystem_) Log(std::string("input: gamepads unavailable (") + SDL_GetError() + ")");
    if (controllerSubsystem_ && !def_.mappingsFile.empty() && std::filesystem::exists(def_.mappingsFile)) {
      const int added = SDL_GameControllerAddMappingsFromFile(def_.mappingsFile.c_str());
      Log(added < 0 ? "input: cannot read the gamepad mappings " + def_.mappingsFile + " (" + SDL_GetError() + ")"
                    : "input: " + std::to_string(added) + " gamepad mappings read from " + def_.mappingsFile);
    }
  }
  // Gives the sticks a layout from the default screen_ size, so they have one before the caller
  // reports the real size.
  SetScreenSize(screen_.x, screen_.y);
}

SdlInput::~SdlInput() {
  // Pads close before the subsystem that owns them shuts down. The quit below runs only if the
  // start succeeded, because SDL counts starts and quits per subsystem.
  for (auto& [id, pad] : pads_) {
    if (pad.controller) SDL_GameControllerClose(pad.controller);
  }
  if (controllerSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::Log(const std::string& line) const {
  if (def_.log) {
    def_.log(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

// screen_ is also the factor that turns SDL's 0..1 finger positions into the layout's coordinates,
// so both have to change together.
void SdlInput::SetScreenSize(float width, float height) {
  screen_ = {width, height};
  SetStickLayout(DefaultStickLayout(width, height));
}

void SdlInput::SetStickLayout(const StickLayout& layout) {
  move_.SetDef(layout.move);
  aim_.SetDef(layout.aim);
  // A mouse aim under way ends as well; the left button has to go down again to resume it.
  mouseAiming_ = false;
}

// Bindings add up: a key bound to two controls presses both, in the order bound. Keys are stored
// by keycode, so they follow the keyboard layout, unlike the walking keys, which go by scancode.
bool SdlInput::BindKey(std::string_view keyName, std::string control) {
  SDL_Keycode key = SDL_GetKeyFromName(std::string(keyName).c_str());
  if (key == SDLK_UNKNOWN) return false;
  keyBinds_[key].push_back(std::move(control));
  return true;
}

bool SdlInput::BindButton(std::string_view buttonName, std::string control) {
  SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(std::string(buttonName).c_str());
  if (b == SDL_CONTROLLER_BUTTON_INVALID) return false;
  buttonBinds_[b].push_back(std::move(control));
  return true;
}

void SdlInput::ClearBindings() {
  keyBinds_.clear();
  buttonBinds_.clear();
}

// Out-of-range arguments are clamped before the casts, since a negative float cast to an unsigned
// type is undefined. Strength 0.5 gives 32767 for both motors, and 0.25 seconds gives 250 ms.
void SdlInput::Rumble(float strength, float seconds) {
  auto s = Uint16(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
  auto ms = Uint32(std::max(0.0f, seconds) * 1000.0f);
  for (auto& [id, pad] : pads_)
    if (pad.controller) SDL_GameControllerRumble(pad.controller, s, s, ms);  // pads without motors ignore it
}

void SdlInput::BeginFrame() { frame_ = InputFrame{}; }

// Goes through Handle, so dead zone, bindings and device choice apply as for a real pad. The axis
// event creates an entry in pads_ whose controller stays null, which is why code that uses a
// controller checks it first.
void SdlInput::FeedPad(float leftX, float leftY, float rightX, float rightY, const std::vector<std::string>& buttons) {
  constexpr SDL_JoystickID kFedPad = -1;  // no device has it
  const std::pair<SDL_GameControllerAxis, float> axes[] = {{SDL_CONTROLLER_AXIS_LEFTX, leftX},
                                                           {SDL_CONTROLLER_AXIS_LEFTY, leftY},
                                                           {SDL_CONTROLLER_AXIS_RIGHTX, rightX},
                                                           {SDL_CONTROLLER_AXIS_RIGHTY, rightY}};
  for (const auto& [axis, value] : axes) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = kFedPad;
    e.caxis.axis = uint8_t(axis);
    e.caxis.value = Sint16(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    Handle(e);
  }
  for (const std::string& name : buttons) {
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
    if (b == SDL_CONTROLLER_BUTTON_INVALID) continue;
    // Only the down event adds a press; Handle does nothing with the up. A name passed again next
    // frame therefore presses again.
    for (const bool down : {true, false}) {
      SDL_Event e{};
      e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
      e.cbutton.which = kFedPad;
      e.cbutton.button = uint8_t(b);
      e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
      Handle(e);
    }
  }
}

void SdlInput::PollEvents() {
  BeginFrame();
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
}

// A release that happens while the window is away may not arrive here, and the survivor would walk
// or aim on. Pads stay open; their axes read zero until the next axis event.
void SdlInput::ReleaseAll() {
  move_.Release();
  aim_.Release();
  mouseAiming_ = false;
  heldKeys_.clear();
  for (auto& [id, pad] : pads_) pad.axes = {};
}

bool SdlInput::PointerDown(int64_t id, PointF p, bool mouse) {
  // The mouse never works a drawn stick: the left button aims from the survivor wherever it goes down.
  if (mouse) {
    mouseAiming_ = true;
    // Taken from the press itself, so the aim is right even if no motion event came before it.
    mouse_ = p;
    return true;
  }
  // The walking stick is asked first, and the aiming stick sees the pointer only if that one
  // refuses, so one finger never works both.
  return move_.PointerDown(id, p) || aim_.PointerDown(id, p);
}

void SdlInput::Observe(const SDL_Event& e) {
  switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
      device_ = InputDevice::kTouch;
      break;
    case SDL_KEYDOWN:
      device_ = InputDevice::kKeyboardMouse;
      break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEWHEEL:
      // Touches also arrive as synthetic mouse events; those are the finger's.
      if ((e.type == SDL_MOUSEMOTION ? e.motion.which : e.type == SDL_MOUSEWHEEL ? e.wheel.which : e.button.which) !=
          SDL_TOUCH_MOUSEID)
        device_ = InputDevice::kKeyboardMouse;
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      device_ = InputDevice::kGamepad;
      break;
    case SDL_CONTROLLERAXISMOTION:
      // Small drift of a resting stick must not switch the device. With a dead zone of 0.2, a raw
      // 6553 (0.19999) is ignored and 6554 (0.20002) counts.
      if (std::abs(AxisValue(e.caxis.value)) > def_.deadZone) device_ = InputDevice::kGamepad;
      break;
    default:
      break;
  }
}

bool SdlInput::Handle(const SDL_Event& e) {
  Observe(e);
  switch (e.type) {
    case SDL_QUIT:
      frame_.quit = true;
      return true;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        frame_.resized = true;
        // The new layout releases both sticks, so a finger still down has to be lifted and put
        // down again.
        SetScreenSize(static_cast<float>(e.window.data1), static_cast<float>(e.window.data2));
        return true;
      }
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        ReleaseAll();
        frame_.focusLost = true;
        return true;
      }
      if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
        // Stops the facing direction and the pointer until the mouse moves again. mouseAiming_ is
        // left alone, so an aim with the button held goes on past the window's edge.
        mouseInUse_ = false;
        return false;
      }
      return false;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      ReleaseAll();
      frame_.focusLost = true;
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = e.type == SDL_KEYDOWN;
      SDL_Scancode sc = e.key.keysym.scancode;
      // Scancodes name positions on the keyboard, so the walking keys keep their shape on layouts
      // where those letters lie elsewhere.
      bool walking = sc == SDL_SCANCODE_W || sc == SDL_SCANCODE_A || sc == SDL_SCANCODE_S || sc == SDL_SCANCODE_D ||
                     sc == SDL_SCANCODE_UP || sc == SDL_SCANCODE_DOWN || sc == SDL_SCANCODE_LEFT ||
                     sc == SDL_SCANCODE_RIGHT;
      if (walking) {
        if (down) {
          heldKeys_.insert(sc);
        } else {
          heldKeys_.erase(sc);
        }
      }
      // Releases and auto-repeats end here, so a key held down presses its controls once. Walking
      // keys were recorded above, before this exit.
      if (!down || e.key.repeat) return walking;
      SDL_Keycode key = e.key.keysym.sym;
      if (const char* name = SDL_GetKeyName(key); name && *name) frame_.keys.emplace_back(name);
      // Comes after the name is listed and before the shortcuts and bindings, so a waiting
      // rebinding can receive F11 or a key already in use without setting it off.
      if (capturing_) return true;
      bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      if (sc == SDL_SCANCODE_F11 || (alt && (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER))) {
        frame_.toggleFullscreen = true;
        return true;
      }
      // A walking key can be bound too; it then moves the survivor and presses its controls.
      if (auto it = keyBinds_.find(key); it != keyBinds_.end()) {
        frame_.presses.insert(frame_.presses.end(), it->second.begin(), it->second.end());
        return true;
      }
      return walking;
    }
    case SDL_MOUSEBUTTONDOWN:
      // Touches also arrive as synthetic mouse events; the finger events handle those.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      return PointerDown(kMousePointer, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, true);
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      PointF p{static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
      mouse_ = p;
      mouseInUse_ = true;
      bool used = move_.PointerMove(kMousePointer, p);
      used = aim_.PointerMove(kMousePointer, p) || used;
      return used || mouseAiming_;
    }
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      bool used = move_.PointerUp(kMousePointer);
      used = aim_.PointerUp(kMousePointer) || used;
      // Read before it is cleared: the release that ends an aim counts as used.
      used = used || mouseAiming_;
      mouseAiming_ = false;
      return used;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives touches as fractions of the window: (0.5, 0.25) on 1280 x 720 becomes (640,
      // 180).
      PointF p{e.tfinger.x * screen_.x, e.tfinger.y * screen_.y};
      int64_t id = static_cast<int64_t>(e.tfinger.fingerId);
      mouseInUse_ = false;
      if (e.type == SDL_FINGERDOWN) return PointerDown(id, p, false);
      if (e.type == SDL_FINGERMOTION) return move_.PointerMove(id, p) || aim_.PointerMove(id, p);
      return move_.PointerUp(id) || aim_.PointerUp(id);
    }
    case SDL_CONTROLLERDEVICEADDED: {
      if (!controllerSubsystem_) return false;
      // Here `which` is a device index, while the removal, axis and button events carry the
      // instance id. pads_ is keyed by the latter, hence the lookup after opening.
      SDL_GameController* gc = SDL_GameControllerOpen(e.cdevice.which);
      if (!gc) {
        Log(std::string("input: cannot open gamepad ") + std::to_string(e.cdevice.which) + " (" + SDL_GetError() + ")");
        return false;
      }
      SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
      SetLastGamepadKind(KindOf(gc));
      // SDL counts opens of the same pad, so closing the second one leaves the stored controller
      // valid.
      if (pads_.count(id)) {
        SDL_GameControllerClose(gc);  // already open (SDL reports present pads at start-up too)
      } else {
        pads_[id].controller = gc;
      }
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = pads_.find(e.cdevice.which);
      if (it == pads_.end()) return false;
      if (it->second.controller) SDL_GameControllerClose(it->second.controller);
      // The axes go with the entry, so a stick pushed while its pad is unplugged stops counting.
      pads_.erase(it);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      int slot = -1;
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: slot = 0; break;
        case SDL_CONTROLLER_AXIS_LEFTY: slot = 1; break;
        case SDL_CONTROLLER_AXIS_RIGHTX: slot = 2; break;
        case SDL_CONTROLLER_AXIS_RIGHTY: slot = 3; break;
        default: return false;
      }
      // Stored without the dead zone, which is radial and needs both axes of a stick; Frame
      // applies it. An id not seen before gets an entry here, as FeedPad relies on.
      pads_[e.caxis.which].axes[slot] = AxisValue(e.caxis.value);
      if (std::abs(AxisValue(e.caxis.value)) > def_.deadZone) mouseInUse_ = false;
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
      // A pad without a controller, such as FeedPad's, leaves the last known kind as it was.
      if (auto pad = pads_.find(e.cbutton.which); pad != pads_.end() && pad->second.controller)
        SetLastGamepadKind(KindOf(pad->second.controller));
      if (const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(e.cbutton.button)))
        frame_.buttons.emplace_back(name);
      if (capturing_) return true;
      if (auto it = buttonBinds_.find(e.cbutton.button); it != buttonBinds_.end()) {
        frame_.presses.insert(frame_.presses.end(), it->second.begin(), it->second.end());
        return true;
      }
      return false;
    default:
      return false;
  }
}

InputFrame SdlInput::Frame() const {
  InputFrame f = frame_;
  f.device = device_;
  StickState padMove, padAim;
  for (const auto& [id, pad] : pads_) {
    StickState m = ApplyDeadZone(pad.axes[0], pad.axes[1], def_.deadZone);
    StickState a = ApplyDeadZone(pad.axes[2], pad.axes[3], def_.deadZone);
    // The first pad in id order whose stick is out of the dead zone wins, separately for walking
    // and aiming: one pad may walk while another aims.
    if (padMove.IsZero()) padMove = m;
    if (padAim.IsZero()) padAim = a;
  }
  auto held = [&](SDL_Scancode a, SDL_Scancode b) { return heldKeys_.count(a) || heldKeys_.count(b); };
  StickState keys = KeyboardStick(held(SDL_SCANCODE_W, SDL_SCANCODE_UP), held(SDL_SCANCODE_S, SDL_SCANCODE_DOWN),
                                  held(SDL_SCANCODE_A, SDL_SCANCODE_LEFT), held(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT));
  // A held on-screen stick wins even when it reads zero; then comes a pad out of its dead zone,
  // then the keys. For aiming, the mouse button ranks between the drawn stick and the pad.
  f.move = OffAxis(move_.Held() ? move_.Value() : !padMove.IsZero() ? padMove : keys);
  f.aim = OffAxis(aim_.Held() ? aim_.Value() : mouseAiming_ ? AimTowards(aimOrigin_, mouse_) : padAim);
  if (mouseInUse_ && !move_.Held() && !aim_.Held()) {
    f.face = OffAxis(AimTowards(aimOrigin_, mouse_, 4.0f));
    f.pointerShown = true;
    f.pointer = mouse_;
  }
  return f;
}

}  // namespace rf
