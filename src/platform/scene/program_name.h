#pragma once
// The program's name as the files it leaves on the player's machine spell it: its folder in each of
// the player's homes (user_dirs.h), its run's log ("<name>.log"), its installed content
// ("share/<name>") and the first word of its crash notice. Saved games and installed packages are
// found by it, so a program keeps it for good. The game gives it once, at start-up, before anything
// looks for those files (RF_REGISTER_PROGRAM_NAME in one of its own files).
#include <string>

namespace rf {

/// The name given by SetProgramName; empty before.
const std::string& ProgramName();
/// Gives the program's name (lower case, no separators: it becomes part of paths).
void SetProgramName(std::string name);

#define RF_REGISTER_PROGRAM_NAME(name) \
  static const bool rf_program_name_registered = (::rf::SetProgramName(name), true)

}  // namespace rf
