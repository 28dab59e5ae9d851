/*
 * Reacts to the survivor crossing trigger areas by moving it, or by switching scene objects on and
 * off through Show, which skips unset references. The trigger handlers test the tag before
 * changing anything. DestructorTecho alone keeps a state of its own, the latch abierta; the others
 * repeat their action on each crossing.
 */
#include "player/world_triggers.h"

#include "platform/scene/engine.h"
#include "platform/scene/object.h"

namespace rf {
namespace {
bool IsSurvivor(const GameObject& o) { return o.tag == "Player"; }
void Show(const ObjectRef& o, bool on) {
  if (GameObject* g = o.get()) g->SetActive(on);
}
}  // namespace

void Escaleras::OnTriggerEnter(GameObject& other) {
  if (!IsSurvivor(other)) return;
  GameObject* to = destino.get();
  if (!to) return;
  if (ViewCamera* cam = camara.get()) {
    GameObject& c = cam->object();
    c.SetPosition(to->Position());
    // Depth is corrected by the difference of the two depths rather than assigned, since the local
    // value may be relative to a parent: from 2 to a destination at 5 adds 3.
    c.local.depth += to->Depth() - c.Depth();
    c.TouchTransform();
  }
  if (GameObject* p = player.get()) p->SetPosition(to->Position());
}

void DestructorTecho::OnTriggerEnter(GameObject& other) {
  if (!IsSurvivor(other)) return;
  // The range check also bounds the loop over the four pieces: a count of 2 hides techo and
  // techo2, 0 just opens the door, and 5 leaves abierta false.
  if (!abierta && numeroTechos >= 0 && numeroTechos <= 4) {
    Show(puertaAbierta, true);
    Show(puertaCerrada, false);
    abierta = true;
    const ObjectRef* pieces[] = {&techo, &techo2, &techo3, &techo4};
    for (int i = 0; i < numeroTechos; ++i) Show(*pieces[i], false);
  }
  // Outside the latch, so the arrow is hidden even when the count opened nothing.
  if (numFlecha == 1) Show(flecha, false);
}

void AbrePuertaAlmacen::OnTriggerEnter(GameObject& other) {
  if (!IsSurvivor(other)) return;
  Show(puerta, false);
  Show(techo1, false);
  Show(techo2, false);
}

void CierraPuertaAlmacen::OnTriggerLeave(GameObject& other) {
  if (IsSurvivor(other)) Show(puerta, true);
}

void TrampaZombie::OnStart() { Show(grupoZombies, false); }

void TrampaZombie::OnTriggerEnter(GameObject& other) {
  if (IsSurvivor(other)) Show(grupoZombies, true);
}

void GameController::RpgDestroy(GameObject* obj) {
  if (obj) engine().Destroy(obj);
}

RF_REGISTER_BEHAVIOUR(Escaleras)
RF_REGISTER_BEHAVIOUR(DestructorTecho)
RF_REGISTER_BEHAVIOUR(AbrePuertaAlmacen)
RF_REGISTER_BEHAVIOUR(CierraPuertaAlmacen)
RF_REGISTER_BEHAVIOUR(TrampaZombie)
RF_REGISTER_BEHAVIOUR(GameController)
RF_REGISTER_BEHAVIOUR(controladorJugador)

}  // namespace rf
