/*
 * Records on the shared office caption that the player has left the first back room's trigger;
 * without a shared instance, nothing is recorded.
 */
#include "story/texto_oficina1.h"

#include "platform/scene/object.h"
#include "story/texto_carretera3oficina_entrar.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(TextoOficina1)

void TextoOficina1::OnTriggerLeave(GameObject& other) {
  if (other.tag != "Player") return;
  if (TextoCarretera3oficinaEntrar* oficina = TextoCarretera3oficinaEntrar::sharedInstance.get())
    oficina->passedFirstBackRoom = true;
}

}  // namespace rf
