#include "flow/zona_vuelta_casa.h"

#include "platform/scene/object.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(ZonaVueltaCasa)

void ZonaVueltaCasa::OnStart() { boton.SetActive(false); }

void ZonaVueltaCasa::OnTriggerEnter(GameObject& other) {
  if (other.tag == "Player") boton.SetActive(true);
}

void ZonaVueltaCasa::OnTriggerLeave(GameObject& other) {
  if (other.tag == "Player") boton.SetActive(false);
}

}  // namespace rf
