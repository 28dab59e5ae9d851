#pragma once
// A message the player must see even when the game cannot start: a system dialog box when a display
// exists (it waits for the player to close it), nothing otherwise. The caller also prints the text on
// the terminal.
//
// Depends on: SDL2 (the system dialog only).
#include <string>

namespace rf {

/// Shows `text` under `title` in an error dialog; returns false when no dialog could be shown (no
/// display). Main thread; callable before the window opens.
bool ShowErrorBox(const std::string& title, const std::string& text);

}  // namespace rf
