/*
 * Reads the shared counter afresh on each call, so a missing one simply counts as 0.
 */
#include "enemies/contador_link.h"

#include "enemies/zombie_spawning.h"

namespace rf::enemies {

int ZombiesEnArea() {
  ContadorZombies* c = ContadorZombies::sharedInstance.get();
  return c ? c->numeroZombies : 0;
}

}  // namespace rf::enemies
