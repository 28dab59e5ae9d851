/*
 * Forwards each trigger callback to the shared blast functions with itself as the state; only the
 * stay call also passes the armed flag.
 */
#include "player/damage_explosion.h"

#include "player/explosions.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(DamageExplosion)

void DamageExplosion::OnTriggerEnter(GameObject& other) { blast::CountEnter(*this, other); }
void DamageExplosion::OnTriggerLeave(GameObject& other) { blast::CountLeave(*this, other); }
void DamageExplosion::OnTriggerStay(GameObject& other) { blast::Stay(*this, other, explosionado); }

}  // namespace rf
