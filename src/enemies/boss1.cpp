/*
 * Specialises the common zombie into a boss that spits at the player. The constructor sets its
 * health and the tuning values the base class works with, and each fixed step picks one action:
 * die, be shoved, chase, spit, search or wander. The spit timer and the armed flag link the steps,
 * so arming and spitting happen in different ones.
 */
#include "enemies/boss1.h"

#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/scene/template.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(Boss1)

Boss1::Boss1() {
  vidaZombie = 30;
  maxVidaZombie = 30;
  ajustes_.distanciaAtaque = kDistanciaAtaque;
  ajustes_.coolDownTime = kCoolDownTime;
  ajustes_.danoMordisco = kDanoMordisco;
  // As a double, 0.3f is about 0.30000001, slightly above 0.3, so a single-precision distance of
  // exactly 0.3f still counts as reached.
  ajustes_.llegadaDeambular = double(0.3f);  // reached at 0.3 or less, in single precision
  ajustes_.rendirseAlChocar = 4.0f;
  ajustes_.rendirseTocando = 4.0f;
}

void Boss1::OnStart() {
  Ref<Animator> sceneAnim = anim;  // the boss keeps the animator its scene gave it
  Zombie1Movement::OnStart();
  anim = sceneAnim;
}

void Boss1::OnFixedStep(float dt) {
  dt_ = dt;
  // Counted before the early returns, so being shoved or losing sight of the player does not delay
  // the next spit.
  timeDisparar += dt;
  if (vidaZombie <= 0) {
    DeathStep();
    return;
  }
  if (ShoveStep()) return;
  if (SeesPlayer()) {
    if (!disparo) {
      // The flag survives losing the player, so an armed boss spits on the first step that sees
      // him again.
      if (timeDisparar > kArmarEscupitajo) disparo = true;
      ChaseStep();
    } else {
      DispararAPlayer();
    }
    return;
  }
  if (acabaDePerderPlayer) VolverABuscarPlayer();
  else Deambular();
}

void Boss1::DispararAPlayer() {
  SetFlag("AtaqueLapo", true);
  // The name must match the Op registered in Describe.
  engine().Schedule(*this, "InstanciarLapo", kRetrasoEscupitajo);
  // Without this reset, each following step with the player in sight would schedule another spit.
  disparo = false;
  timeDisparar = 0;
}

void Boss1::InstanciarLapo() {
  if (lapoObject) {
    const GameObject* from = transformLapo.get();
    const GameObject& at = from ? *from : object();
    engine().Instantiate(*lapoObject.tmpl, at.Position(), at.Rotation());
  }
  SetFlag("AtaqueLapo", false);
}

void Boss1::HealthChange(float) {
  if (vidaZombie >= maxVidaZombie) return;
  amount = vidaZombie / maxVidaZombie;
  if (SpriteRenderer* bar = _bar.get()) {
    bar->fillAmount = amount;
    GameObject& frame = BarFrame(*bar);
    // Activates the bar and its parents up to and including the frame, since an inactive parent
    // would keep the bar hidden.
    for (GameObject* o = &bar->object(); o; o = o == &frame ? nullptr : o->Parent()) o->SetActive(true);
  }
}

}  // namespace rf
