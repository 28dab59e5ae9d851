#include "flow/zona_vuelta_casa.h"

#include "hud/hud_link.h"
#include "platform/scene/object.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(ZonaVueltaCasa)

namespace {
void Show(const ObjectRef& o, bool on) {
  if (GameObject* g = o.get()) g->SetActive(on);
}
}  // namespace

void ZonaVueltaCasa::OnStart() { Show(boton, false); }

void ZonaVueltaCasa::OnTriggerEnter(GameObject& other) {
  if (other.tag != "Player") return;
  Show(boton, true);
  hud::PointPromptAt(boton.get(), &object());
}

void ZonaVueltaCasa::OnTriggerLeave(GameObject& other) {
  if (other.tag == "Player") Show(boton, false);
}

}  // namespace rf
