#include "platform/scene/program_name.h"

namespace rf {

namespace {
// Inside a function so the game may give the name from a static initialiser of its own.
std::string& Name() {
  static std::string name;
  return name;
}
}  // namespace

const std::string& ProgramName() { return Name(); }

void SetProgramName(std::string name) { Name() = std::move(name); }

}  // namespace rf
