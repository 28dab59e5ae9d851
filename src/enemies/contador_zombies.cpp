/*
 * Keeps numeroZombies as a running tally of trigger enters and leaves, passing over objects not
 * tagged "Enemy".
 */
#include "enemies/contador_zombies.h"

#include "platform/scene/object.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(ContadorZombies)

void ContadorZombies::OnTriggerEnter(GameObject& other) {
  if (other.tag == "Enemy") ++numeroZombies;
}

void ContadorZombies::OnTriggerLeave(GameObject& other) {
  if (other.tag == "Enemy") --numeroZombies;
}

}  // namespace rf
