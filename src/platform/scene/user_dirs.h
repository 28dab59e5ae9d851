#pragma once
// The player's own folders, as the XDG base directory rules name them.
#include <string>

namespace rf {

/// Which of the player's folders.
enum class UserDir {
  kData,    ///< $XDG_DATA_HOME, else ~/.local/share: the save
  kState,   ///< $XDG_STATE_HOME, else ~/.local/state: logs and crash reports
  kConfig,  ///< $XDG_CONFIG_HOME, else ~/.config: files the player edits (gamepad mappings)
};

/// The program's folder inside one of them ("<base>/<program name>", program_name.h; no trailing
/// slash). A variable that is unset, empty or relative is ignored, as the rules say; the home is
/// $HOME, else the account's. Nothing is created.
std::string UserFolder(UserDir which);

/// Creates `dir` and its parents when missing. False (with `error`) when it cannot be made.
bool MakeFolder(const std::string& dir, std::string* error);

}  // namespace rf
