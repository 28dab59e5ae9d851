/*
 * Shows the go-home button while the object tagged "Player" is inside the trigger; other objects
 * that enter or leave change nothing.
 */
#include "flow/zona_vuelta_casa.h"

#include "hud/hud_link.h"
#include "platform/scene/object.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(ZonaVueltaCasa)

void ZonaVueltaCasa::OnStart() { boton.SetActive(false); }

void ZonaVueltaCasa::OnTriggerEnter(GameObject& other) {
  if (other.tag != "Player") return;
  boton.SetActive(true);
  hud::PointPromptAt(boton.get(), &object());
}

void ZonaVueltaCasa::OnTriggerLeave(GameObject& other) {
  if (other.tag == "Player") boton.SetActive(false);
}

}  // namespace rf
