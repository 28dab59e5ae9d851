/*
 * Keeps a zombie group inactive until the survivor enters the trigger; nothing here hides it
 * again.
 */
#include "player/trampa_zombie.h"

#include "platform/scene/object.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(TrampaZombie)

void TrampaZombie::OnStart() { grupoZombies.SetActive(false); }

void TrampaZombie::OnTriggerEnter(GameObject& other) {
  if (other.tag == "Player") grupoZombies.SetActive(true);
}

}  // namespace rf
