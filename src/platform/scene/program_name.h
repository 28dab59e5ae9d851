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

// Given before every other static initialiser of the program (GCC's and Clang's init_priority), so
// code that looks for the content while its own statics are made (benchmarks listing the shipped
// scenes, test tables) finds it too, whatever order the linker put the files in.
#define RF_REGISTER_PROGRAM_NAME(name)                                      \
  namespace {                                                              \
  struct ProgramNameRegistration {                                         \
    ProgramNameRegistration() { ::rf::SetProgramName(name); }              \
  };                                                                       \
  __attribute__((init_priority(101))) ProgramNameRegistration rf_program_name_registration; \
  }

}  // namespace rf
