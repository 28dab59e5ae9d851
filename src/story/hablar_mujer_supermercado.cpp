#include "story/hablar_mujer_supermercado.h"

#include "core/settings_keys.h"
#include "enemies/contador_link.h"
#include "platform/render/animator.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(HablarMujerSupermercado)

const ObjectRef& HablarMujerSupermercado::Texto(size_t n) const {
  static const ObjectRef kNinguno;
  return n < text.size() ? text[n] : kNinguno;
}

void HablarMujerSupermercado::OnTriggerEnter(GameObject& other) {
  if (EsJugador(other)) activado = true;
}

void HablarMujerSupermercado::OnFixedStep(float dt) {
  if (!activado) return;
  if (enemies::ZombiesInArea() == 0) Hablar(dt);
  else Rechazar(dt);
}

// The survivor's walking flags and the gun's firing flag live on the survivor's animator.
void HablarMujerSupermercado::QuietoElJugador() {
  for (GameObject* p : engine().FindAllWithTag("Player")) {
    Animator* an = p->Get<Animator>();
    if (!an) continue;
    an->SetBool("Andar", false);
    an->SetBool("AndandoRifle", false);
    an->SetBool("DisparandoRifle", false);
  }
}

void HablarMujerSupermercado::Hablar(float dt) {
  Mostrar(canvasGeneral, false);
  QuietoElJugador();
  Avanzar(dt);
  if (Ventana(0, 0.5f)) {
    Mostrar(canvasHistoriaSuper, true);
    Mostrar(caraCris, true);
    Mostrar(Texto(1), true);
    Mostrar(Texto(10), false);
  }
  for (size_t n = 1; n <= 5; ++n) {
    const float desde = 7.0f * float(n);
    if (!Ventana(desde, desde + 0.2f)) continue;
    if (n == 5) Mostrar(caraCris, false);
    Mostrar(Texto(n), false);
    Mostrar(Texto(n + 1), true);
  }
  if (tiempo > 42) {
    Mostrar(canvasHistoriaSuper, false);
    Mostrar(canvasGeneral, true);
    engine().store().SetInt(keys::kVariableFase, 1);
    activado = false;
  }
}

void HablarMujerSupermercado::Rechazar(float dt) {
  Avanzar(dt);
  if (Ventana(0, 0.5f)) {
    Mostrar(canvasHistoriaSuper, true);
    Mostrar(Texto(10), true);
  }
  if (Ventana(2, 2.2f)) {
    Mostrar(canvasHistoriaSuper, false);
    Mostrar(Texto(10), false);
    tiempo = 0;
    activado = false;
  }
}

}  // namespace rf
