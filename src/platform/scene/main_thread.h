#pragma once
// Calls handed to the engine's main thread from any thread. Platform services that report on a
// thread of their own (advert kits, app platforms) post their events here; the engine runs them in
// its next frame, after the fixed steps and before the scheduled calls, in the order posted.
#include <functional>

#include "platform/scene/fwd.h"

namespace rf {

/// Queues `fn` for `engine`'s next frame. Safe from any thread; a call posted while the queue runs
/// waits for the frame after.
void PostToMainThread(Engine& engine, std::function<void()> fn);
/// Runs what was posted to `engine` (the engine's frame calls this). Main thread.
void RunPostedCalls(Engine& engine);
/// Forgets what was posted to `engine` without running it (the engine's end calls this).
void DropPostedCalls(Engine& engine);

}  // namespace rf
