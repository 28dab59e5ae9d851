#include "core/engine_names.h"

#include "platform/scene/program_name.h"

namespace rf {

// Every program of the game links this file, so the name is there before main() runs: the test,
// benchmark and fuzz programs find the content and the player's folders as the game does.
RF_REGISTER_PROGRAM_NAME(kProgramName);

}  // namespace rf
