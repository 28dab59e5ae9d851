/*
 * One entry drives two independent steps: an opening that abierta limits to once, and an arrow
 * hide that repeats.
 */
#include "player/destructor_techo.h"

#include "platform/scene/object.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(DestructorTecho)

void DestructorTecho::OnTriggerEnter(GameObject& other) {
  if (other.tag != "Player") return;
  // The upper bound also keeps the loop below inside the four-entry array.
  if (!abierta && numeroTechos >= 0 && numeroTechos <= 4) {
    puertaAbierta.SetActive(true);
    puertaCerrada.SetActive(false);
    abierta = true;
    const ObjectRef* pieces[] = {&techo, &techo2, &techo3, &techo4};
    for (int i = 0; i < numeroTechos; ++i) pieces[i]->SetActive(false);
  }
  if (numFlecha == 1) flecha.SetActive(false);
}

}  // namespace rf
