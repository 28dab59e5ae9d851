#include "enemies/spawn_zombies.h"

#include "core/difficulty.h"
#include "hud/hud_link.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(SpawnZombies)

void SpawnZombies::OnFixedStep(float dt) {
  time_ += dt;
  if (time_ > tiempoRespawn * StoredScale(engine().store()).spawnInterval && activado) {
    if (zombie1) engine().Instantiate(*zombie1.tmpl, object().Position(), object().Rotation());
    time_ = 0;
    // An empty template spawns nothing and so counts nothing.
    if (zombie1)
      hud::ZombieSpawned();
  }
}

}  // namespace rf
