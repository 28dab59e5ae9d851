/*
 * Handles entry alone and only ever deactivates its three references, so nothing here closes the
 * way again.
 */
#include "player/abre_puerta_almacen.h"

#include "platform/scene/object.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(AbrePuertaAlmacen)

void AbrePuertaAlmacen::OnTriggerEnter(GameObject& other) {
  if (other.tag != "Player") return;
  puerta.SetActive(false);
  techo1.SetActive(false);
  techo2.SetActive(false);
}

}  // namespace rf
