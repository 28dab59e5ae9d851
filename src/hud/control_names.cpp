/*
 * Translates an action id into what the player should press on the device in use: a key name, a
 * pad button label or a picture path. Both lookups go through one cached copy of the options, then
 * take the first binding of the action. An empty string means there is nothing to show, and
 * callers must expect it.
 */
#include "hud/control_names.h"

#include "core/game_options.h"
#include "platform/input/gamepad_kind.h"
#include "platform/scene/engine.h"
#include "platform/store/settings_store.h"

namespace rf::controls {
namespace {

// The options as last read: read again only when the stored bindings change.
struct Cached {
  std::string keysText, buttonsText;
  bool read = false;
  GameOptions options;
};

// The store's two binding texts are compared on each call and the options parsed again only if one
// differs. The returned reference points at the static cache, so a later call may change what it
// refers to.
const GameOptions& Options(Engine& engine) {
  static Cached c;
  const SettingsStore& store = engine.store();
  std::string keys = store.GetString(option_keys::kTeclas), buttons = store.GetString(option_keys::kBotones);
  // Without `read`, two empty stored texts would equal the initial cached ones and the options
  // would never be loaded.
  if (!c.read || keys != c.keysText || buttons != c.buttonsText) {
    c.options = LoadOptions(store);
    c.keysText = std::move(keys);
    c.buttonsText = std::move(buttons);
    c.read = true;
  }
  return c.options;
}

std::string FirstOf(const Bindings& b, std::string_view action) {
  auto it = b.find(std::string(action));
  return it == b.end() || it->second.empty() ? std::string() : it->second.front();
}

const char* KindName(GamepadKind k) {
  switch (k) {
    case GamepadKind::kPlayStation: return "playstation";
    case GamepadKind::kNintendo: return "nintendo";
    default: return "xbox";
  }
}

}  // namespace

std::string ActionName(Engine& engine, std::string_view action) {
  switch (engine.input().device) {
    case InputDevice::kKeyboardMouse:
      return FirstOf(Options(engine).keys, action);
    case InputDevice::kGamepad: {
      const std::string b = FirstOf(Options(engine).buttons, action);
      // An unbound action stays empty instead of being passed on for a label.
      return b.empty() ? b : GamepadButtonLabel(b, LastGamepadKind());
    }
    default:
      return {};
  }
}

std::string ActionPicture(Engine& engine, std::string_view action) {
  if (engine.input().device != InputDevice::kGamepad) return {};
  const std::string b = FirstOf(Options(engine).buttons, action);
  return b.empty() ? b : PadButtonPicture(b);
}

std::string PadButtonPicture(std::string_view button) {
  // Button "a" on a Nintendo pad gives "UI/Mando/a_nintendo"; kinds without a case of their own
  // use the xbox pictures.
  return "UI/Mando/" + std::string(button) + "_" + KindName(LastGamepadKind());
}

}  // namespace rf::controls
