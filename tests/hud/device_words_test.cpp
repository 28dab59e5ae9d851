// The tutorial's words follow the device: the keys as bound, the pad's buttons as the pad marks them,
// the on-screen sticks on touch; a rebinding shows at once.
#include "hud/device_words.h"

#include <gtest/gtest.h>

#include "core/engine_names.h"
#include "core/game_options.h"
#include "i18n/i18n_link.h"
#include "platform/input/gamepad_kind.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/ui/ui.h"

namespace rf {
namespace {

// Loads a small scene with two labels, then switches the input device and runs one frame for each,
// so the labels are checked as the running engine refreshes them. The expected words go through
// the same i18n calls instead of being written out as finished text. The last part saves a new
// reload key to the engine's store and looks again after one frame, which shows that the labels
// follow the stored options and not a copy read at load.
TEST(DeviceWords, EachLineNamesTheControlsOfTheDeviceInUse) {
  SetLastGamepadKind(GamepadKind::kXbox);
  Engine engine{GameEngineDef()};
  std::string err;
  ASSERT_TRUE(engine.LoadSceneJson(nlohmann::json::parse(R"({"objects":[
      {"name":"Zombis","behaviours":[{"type":"UiText"},{"type":"DeviceWords","frase":"zombis"}]},
      {"name":"Caminar","behaviours":[{"type":"UiText"},{"type":"DeviceWords","frase":"caminar"}]}]})"),
                                   "T", &err))
      << err;
  auto text = [&](const char* name) { return engine.Find(name)->Get<UiText>()->text; };
  // {0} is filled with the reload control and {1} with the healing one. The touch row expects a
  // shorter sentence with neither.
  const char* kZombis = "Acaba con todos los zombis: arriba ves cuántos quedan. Recarga con {0} y cúrate con {1}.";
  struct Case {
    InputDevice device;
    std::string zombis, caminar;
  } cases[] = {
      {InputDevice::kKeyboardMouse, i18n::TrFormat(kZombis, "R", "Q"),
       i18n::TrFormat("Camina con {0}. Apunta con el ratón y dispara con el botón izquierdo.", "W A S D")},
      {InputDevice::kGamepad, i18n::TrFormat(kZombis, "X", "B"),
       i18n::Tr("Camina con el stick izquierdo del mando. Apunta y dispara con el derecho.")},
      {InputDevice::kTouch, i18n::Tr("Acaba con todos los zombis: arriba ves cuántos quedan."),
       i18n::Tr("Camina con el joystick izquierdo. Apunta y dispara con el derecho.")},
  };
  for (const Case& c : cases) {
    engine.input().device = c.device;
    engine.Frame(0.02f);
    EXPECT_EQ(text("Zombis"), c.zombis);
    EXPECT_EQ(text("Caminar"), c.caminar);
  }
  // A key given to reloading is named the next frame.
  engine.input().device = InputDevice::kKeyboardMouse;
  // The options are loaded, changed and saved as a whole, so the other bindings survive: healing
  // is still named Q in the last check.
  GameOptions o = LoadOptions(engine.store());
  ASSERT_EQ(Rebind(o.keys, "recargar", "F", FixedKeys()).outcome, RebindOutcome::kBound);
  SaveOptions(engine.store(), o);
  engine.Frame(0.02f);
  EXPECT_EQ(text("Zombis"), i18n::TrFormat(kZombis, "F", "Q"));
}

}  // namespace
}  // namespace rf
