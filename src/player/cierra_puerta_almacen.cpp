/*
 * Acts only on leaving, by reactivating the door; entering changes nothing here.
 */
#include "player/cierra_puerta_almacen.h"

#include "platform/scene/object.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(CierraPuertaAlmacen)

void CierraPuertaAlmacen::OnTriggerLeave(GameObject& other) {
  if (other.tag == "Player") puerta.SetActive(true);
}

}  // namespace rf
