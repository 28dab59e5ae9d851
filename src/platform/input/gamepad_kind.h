#pragma once
// Gamepads come in families whose buttons are marked differently: the same SDL button "a" reads "A"
// on an Xbox pad and "✕" on a PlayStation one. The game names buttons the way the player's pad does.
#include <string>
#include <string_view>

namespace rf {

/// The families whose markings differ. Pads of other kinds follow the Xbox layout SDL's names use.
enum class GamepadKind { kXbox, kPlayStation, kNintendo };

/// The kind of the gamepad used last (connected or pressed), kXbox before any. Main thread.
GamepadKind LastGamepadKind();
/// Sets it (the window's input source does, from SDL's pad type).
void SetLastGamepadKind(GamepadKind kind);

/// How the button SDL calls `sdlName` ("a", "leftshoulder", "back", "dpup", ...) is marked on pads of
/// `kind`: "A" / "✕" / "A", "LB" / "L1" / "L", "Back" / "Share" / "−".
std::string GamepadButtonLabel(std::string_view sdlName, GamepadKind kind);

}  // namespace rf
