/*
 * Checks the text GamepadButtonLabel gives for a button, going through one table of SDL button
 * names against three kinds of pad.
 */
#include "platform/input/gamepad_kind.h"

#include <gtest/gtest.h>

namespace rf {
namespace {

// Each family's markings for the buttons the game lets the player bind.
TEST(GamepadButtonLabel, NamesButtonsAsEachKindOfPadMarksThem) {
  // The same SDL name can need three labels, as "back" does. "dpup" and "paddle1" expect one label
  // on all three kinds.
  const struct {
    const char* sdl;
    const char* xbox;
    const char* playStation;
    const char* nintendo;
  } cases[] = {
      {"a", "A", "✕", "A"},      {"b", "B", "○", "B"},         {"x", "X", "□", "X"},
      {"y", "Y", "△", "Y"},      {"leftshoulder", "LB", "L1", "L"}, {"back", "Back", "Share", "−"},
      {"start", "Start", "Options", "+"}, {"dpup", "D-up", "D-up", "D-up"}, {"paddle1", "Paddle1", "Paddle1", "Paddle1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GamepadButtonLabel(c.sdl, GamepadKind::kXbox), c.xbox) << c.sdl;
    EXPECT_EQ(GamepadButtonLabel(c.sdl, GamepadKind::kPlayStation), c.playStation) << c.sdl;
    EXPECT_EQ(GamepadButtonLabel(c.sdl, GamepadKind::kNintendo), c.nintendo) << c.sdl;
  }
}

}  // namespace
}  // namespace rf
