/*
 * Decides on every stay event, not on entry, so a change of `abierto` shows while the survivor is
 * still inside.
 */
#include "ads/sacar_boton_mesa_objeto_anuncio.h"

#include "platform/scene/object.h"

namespace rf {

void SacarBotonMesaObjetoAnuncio::OnTriggerStay(GameObject& other) {
  if (other.tag != "Player") return;
  // Equal flags mean the button is in the wrong state: hidden with `abierto` false, it is switched
  // on. Otherwise SetActive is not called.
  if (GameObject* b = botonUsar.get(); b && b->activeSelf() == abierto) b->SetActive(!abierto);
}

void SacarBotonMesaObjetoAnuncio::OnTriggerLeave(GameObject& other) {
  if (other.tag != "Player") return;
  if (GameObject* b = botonUsar.get()) b->SetActive(false);
}

RF_REGISTER_BEHAVIOUR(SacarBotonMesaObjetoAnuncio)

}  // namespace rf
