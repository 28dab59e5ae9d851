/*
 * Reads the shared counter anew on every call, without caching it.
 */
#include "enemies/zombie_count_link.h"

#include "enemies/contador_zombies.h"

namespace rf::enemies {

int ZombiesInArea() {
  ContadorZombies* c = ContadorZombies::sharedInstance.get();
  return c ? c->numeroZombies : 0;
}

}  // namespace rf::enemies
