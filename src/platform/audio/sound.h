#pragma once
// Playing a sound from game code: by name (a file <name>.wav of the game's sounds), either where
// something happens in the world (louder and panned by where it is from the survivor) or as a sound of
// the interface. Safe to call at any time; with no engine or no such sound nothing plays.
#include <string_view>

#include "platform/scene/vec2.h"

namespace rf::sound {

/// Plays `name` as heard from the survivor at world point `at`.
void Play(std::string_view name, Vec2 at);
/// Plays `name` centred, at the effects volume (clicks, drops, the till).
void PlayUi(std::string_view name);

}  // namespace rf::sound
