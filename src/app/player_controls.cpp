#include "app/player_controls.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/game_options.h"
#include "platform/input/input_sdl.h"
#include "platform/scene/log.h"
#include "platform/scene/engine.h"
#include "platform/ui/pad_focus.h"
#include "platform/ui/ui_system.h"

namespace rf {

namespace {
bool Went(const std::vector<std::string>& names, const char* name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

void BindControls(SdlInput& input, const GameOptions& o) {
  input.ClearBindings();
  input.BindKey("Escape", kPauseControl);
  input.BindButton("start", kPauseControl);
  for (const auto& [key, control] : ControlsOf(o.keys))
    if (!input.BindKey(key, control)) LogLine("Options: '" + std::string(option_keys::kTeclas) + "': unknown key '" + key + "'");
  for (const auto& [button, control] : ControlsOf(o.buttons))
    if (!input.BindButton(button, control))
      LogLine("Options: '" + std::string(option_keys::kBotones) + "': unknown gamepad button '" + button + "'");
}

PlayerControls::PlayerControls(Engine& engine)
    : engine_(engine), ui_(*engine.GetSystem<UiSystem>()), focus_(*engine.GetSystem<PadFocus>()) {}

// The pad's focus: the d-pad, or a flick of the left stick while the game is paused, moves it; the
// accept button ("a") then presses the focused control instead of the interact action, or picks up
// and lets go of what a pointer would drag there. Another device in use drops the focus.
bool PlayerControls::MovePadFocus(const InputFrame& in, GameObject*& pressed) {
  if (in.device != InputDevice::kGamepad) {
    focus_.Clear();
    return false;
  }
  float dx = float(Went(in.buttons, "dpright")) - float(Went(in.buttons, "dpleft"));
  float dy = float(Went(in.buttons, "dpdown")) - float(Went(in.buttons, "dpup"));
  const bool flicked = engine_.timeScale == 0.0f && in.move.Length() > 0.6f;
  if (flicked && !stickFlicked_ && dx == 0 && dy == 0) {
    dx = std::fabs(in.move.h) >= std::fabs(in.move.v) ? (in.move.h > 0 ? 1.0f : -1.0f) : 0.0f;
    dy = std::fabs(in.move.h) < std::fabs(in.move.v) ? (in.move.v > 0 ? -1.0f : 1.0f) : 0.0f;
  }
  stickFlicked_ = flicked;
  if (dx != 0 || dy != 0) focus_.Move(dx, dy);
  if (!Went(in.buttons, "a")) return false;
  if (focus_.Accept()) return true;
  pressed = focus_.Focused();
  return pressed != nullptr;
}

void PlayerControls::Work(const InputFrame& frame) {
  InputFrame in = frame;
  // A key works an on-screen button only where a click would reach it (no panel over it); the
  // pause control always answers, to close its own menu.
  // Which of them answer is settled before any is pressed: a key that opens a screen must not also
  // press that screen's close control in the same frame.
  // Escape and the gamepad's B close the top screen that has a close or back choice, and then press
  // nothing else; with no such screen Escape pauses (its binding) and B does what it is bound to.
  // B while the pad carries something only puts it back.
  const bool back = Went(in.keys, "Escape") || Went(in.buttons, "b");
  if (back && !engine_.input().capturing && ((Went(in.buttons, "b") && focus_.PutBack()) || ui_.PressBack()))
    in.presses.clear();
  std::vector<std::string> reachable;
  GameObject* interaction = nullptr;
  const bool focusTookA = MovePadFocus(in, interaction);
  for (const std::string& control : in.presses) {
    // The interact key works the nearest interaction control at hand (one a click would reach).
    if (control == kInteractControl) {
      if (!focusTookA && !interaction) interaction = engine_.PressTarget(control);
      continue;
    }
    GameObject* target = engine_.FindPressable(control);
    if (target && (control == kPauseControl || ui_.ReachableByPointer(*target))) reachable.push_back(control);
  }
  if (interaction) engine_.PressObject(*interaction);
  for (const std::string& control : reachable) engine_.Press(control);
}

}  // namespace rf
