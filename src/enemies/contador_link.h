#pragma once
// What the story needs from the zombie-counting areas: how many living enemies the scene's first
// counting area holds.
namespace rf::enemies {

/// numeroZombies of the scene's shared zombie counter; 0 when the scene has no counting area.
int ZombiesEnArea();

}  // namespace rf::enemies
