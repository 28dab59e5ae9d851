/*
 * Counts Player-tagged contacts, showing the use button when the count leaves 0 and hiding it when
 * it returns there.
 */
#include "hud/tienda.h"

#include "platform/scene/object.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(Tienda)

void Tienda::OnTriggerEnter(GameObject& other) {
  if (other.tag != "Player" || contactos_++ != 0) return;
  if (GameObject* b = botonUsar.get()) b->SetActive(true);
}

void Tienda::OnTriggerLeave(GameObject& other) {
  // Testing for 0 before decrementing keeps a leave without a matching enter from driving the
  // count negative.
  if (other.tag != "Player" || contactos_ == 0 || --contactos_ != 0) return;
  if (GameObject* b = botonUsar.get()) b->SetActive(false);
}

}  // namespace rf
