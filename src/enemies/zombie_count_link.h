#pragma once
// What the story needs from the zombie-counting areas: how many living enemies the scene's first
// counting area holds.
namespace rf::enemies {

/// The living enemies in the scene's first zombie-counting area; 0 when the scene has none.
int ZombiesInArea();

}  // namespace rf::enemies
