/*
 * Switches the use button on and off as an object tagged Player enters and leaves; a null
 * botonUsar is skipped.
 */
#include "ads/boton_por_proximidad.h"

#include "platform/scene/object.h"

namespace rf {

void BotonPorProximidad::OnTriggerEnter(GameObject& other) {
  if (other.tag != "Player") return;
  if (GameObject* b = botonUsar.get()) b->SetActive(true);
}

void BotonPorProximidad::OnTriggerLeave(GameObject& other) {
  if (other.tag != "Player") return;
  if (GameObject* b = botonUsar.get()) b->SetActive(false);
}

}  // namespace rf
