#pragma once
// Scene loads of the game flow. Every change of scene goes through here: the name must be a scene
// of the game (the scene table or the world map) that the build has; it is then handed to the
// loading screen, which fades, loads and fades back.
#include <string_view>

namespace rf {

class Engine;

namespace flow {

/// Starts loading scene `name` behind the loading screen and returns at once; the scene is replaced
/// at the end of a later frame. Without a loading screen in the world (trial scenes started directly,
/// tests) the load is asked of the engine straight away. A name that is not a scene of the table or
/// the world map, or one the build lacks, is refused with a log line and nothing starts.
/// Returns true when the load was started. Main thread.
bool CargarEscena(Engine& engine, std::string_view name);

/// Loads scene number `number` of the scene table the same way; false (nothing started, a log line)
/// for a number outside the table.
bool CargarEscenaNumero(Engine& engine, int number);

}  // namespace flow
}  // namespace rf
