/*
 * Answers each trigger entry by activating GOZombie; repeated entries change nothing.
 */
#include "enemies/on_off_zombies.h"

#include "platform/scene/object.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(OnOffZombies)

void OnOffZombies::OnTriggerEnter(GameObject& other) { GOZombie.SetActive(true); }

}  // namespace rf
