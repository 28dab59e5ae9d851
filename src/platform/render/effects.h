#pragma once
// Feedback from game code that is only drawn: a screen shake, a short red flash of an object's sprites,
// a sprite shown for a moment at a world point (a muzzle flash). Safe at any time; without an engine
// nothing happens. The shake and the flash honour the player's options.
#include <string>

#include "platform/scene/vec2.h"
#include "platform/scene/fwd.h"

namespace rf {
}

namespace rf::effects {

void Shake(float strength, float seconds);
void HitFlash(GameObject& o, float seconds = 0.08f);
void Flash(const std::string& sprite, Vec2 at, float rotationDeg, Vec2 size, float seconds);

}  // namespace rf::effects
