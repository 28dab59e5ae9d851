#pragma once
// Feedback from game code that is only drawn: a screen shake, a short red flash of an object's sprites,
// a sprite shown for a moment at a world point (a muzzle flash). Safe at any time; without an engine
// nothing happens. The shake and the flash honour the player's options.
#include <optional>
#include <string>

#include "platform/render/draw_types.h"

#include "platform/scene/vec2.h"
#include "platform/scene/fwd.h"

namespace rf {
}

namespace rf::effects {

void Shake(float strength, float seconds);
void HitFlash(GameObject& o, float seconds = 0.08f);
void Flash(const std::string& sprite, Vec2 at, float rotationDeg, Vec2 size, float seconds);
/// A sign over a world point in this frame: a key's name in a badge and/or a picture.
void Sign(Vec2 at, const std::string& text, const std::string& sprite);
/// A number that rises from a world point and fades (damage dealt).
void FloatingText(const std::string& text, Vec2 at, Rgba color);
/// The goal the edge arrow points at; none hides it.
void Goal(std::optional<Vec2> at);
/// The low-health vignette's depth, 0..1. Ignored (none) while the hit-flash option is off.
void Vignette(float strength);

}  // namespace rf::effects
