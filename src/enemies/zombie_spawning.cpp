/*
 * Drives a level's zombie population: a timed spawner, a counting area and an area that wakes a
 * group, each working from its own state.
 */
#include "enemies/zombie_spawning.h"

#include "core/difficulty.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "hud/hud_link.h"

namespace rf {

void SpawnZombies::OnFixedStep(float dt) {
  time_ += dt;
  // The difficulty is read on each step: tiempoRespawn 5 with a spawnInterval of 0.5 spawns after
  // 2.5 s.
  if (time_ > tiempoRespawn * StoredScale(engine().store()).spawnInterval && activado) {
    if (zombie1) engine().Instantiate(*zombie1.tmpl, object().Position(), object().Rotation());
    time_ = 0;
    // An empty template spawns nothing and so counts nothing.
    if (zombie1)
      hud::ZombieSpawned();
  }
}

void ContadorZombies::OnTriggerEnter(GameObject& other) {
  if (other.tag == "Enemy") ++numeroZombies;
}

void ContadorZombies::OnTriggerLeave(GameObject& other) {
  if (other.tag == "Enemy") --numeroZombies;
}

void OnOffZombies::OnTriggerEnter(GameObject& other) {
  // An empty reference is skipped.
  if (GameObject* g = GOZombie.get()) g->SetActive(true);
}

RF_REGISTER_BEHAVIOUR(SpawnZombies)
RF_REGISTER_BEHAVIOUR(ContadorZombies)
RF_REGISTER_BEHAVIOUR(OnOffZombies)

}  // namespace rf
