/*
 * Sets the back-door flag on the house caption's shared instance when the player leaves this
 * trigger; without an instance nothing happens.
 */
#include "story/texto_urbanizacion_casa2.h"

#include "platform/scene/object.h"
#include "story/texto_urbanizacion_casa.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(TextoUrbanizacionCasa2)

void TextoUrbanizacionCasa2::OnTriggerLeave(GameObject& other) {
  if (other.tag != "Player") return;
  if (TextoUrbanizacionCasa* casa = TextoUrbanizacionCasa::sharedInstance.get()) casa->passedBackDoor = true;
}

}  // namespace rf
