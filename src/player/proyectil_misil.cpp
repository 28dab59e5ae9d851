/*
 * Carries a rocket from launch to disappearance. OnStart gives the body its velocity, a hit in
 * OnCollisionEnter raises explosionado, and OnFixedStep plays the explosion out over the following
 * steps. The trigger hooks pass contacts on to blast, and the stay hook also tells it whether the
 * rocket has gone off.
 */
#include "player/proyectil_misil.h"

#include "core/sounds.h"
#include "platform/audio/sound.h"
#include "platform/render/effects.h"
#include "platform/scene/log.h"
#include "platform/scene/object.h"
#include "player/explosions.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(ProyectilMisil)

void ProyectilMisil::Describe(TypeBuilder<ProyectilMisil>& t) {
  t.Field("rbBala", &ProyectilMisil::rbBala)
      .Field("speedBala", &ProyectilMisil::speedBala)
      .Field("damage", &ProyectilMisil::damage)
      .Field("objetoPadre", &ProyectilMisil::objetoPadre)
      .Field("animacion", &ProyectilMisil::animacion);
}

void ProyectilMisil::OnStart() {
  if (!rbBala) rbBala = Ref<Rigidbody>(object().Get<Rigidbody>());
  // The rotated vector has length 1, so speedBala is the speed whatever way the rocket points.
  if (Rigidbody* rb = rbBala.get()) rb->SetVelocity(Vec2(0, 1).Rotated(rb->object().Rotation()) * speedBala);
  spriteMisil = Ref<SpriteRenderer>(object().Get<SpriteRenderer>());
  anim = Ref<Animator>(object().GetInChildren<Animator>());
  // No reset of the explosion here: a rocket fired into a wall it touches already hit it in the step
  // it was made, before this start, and that hit must stand (its shooter is in the blast).
}

void ProyectilMisil::OnCollisionEnter(GameObject& other) {
  if (other.tag == "Pared" || other.tag == "Enemy") {
    explosionado = true;
    sound::Play(sounds::kExplosion, object().Position());
    effects::Shake(kShakeStrength, kShakeSeconds);
    LogLine("explosiono");
  }
}

// Two flags tell the stages apart: animado true starts the explosion, animado false counts time up
// to kExplosionSeconds, and pararAnimacion true ends the work. Counting begins one step after the
// start, and the objects are hidden on the step after time reaches the limit.
void ProyectilMisil::OnFixedStep(float dt) {
  if (!explosionado) return;
  if (animado && !pararAnimacion) {
    if (Animator* an = anim.get()) an->SetBool("Explota", true);
    if (Rigidbody* rb = rbBala.get()) {
      // Stops and freezes the body so the explosion plays where the rocket hit.
      rb->SetVelocity({});
      rb->SetConstraints(BodyConstraints::Frozen);
    }
    if (SpriteRenderer* s = spriteMisil.get()) s->sprite = kEmptySprite;
    animado = false;
    LogLine("true true");
  } else if (!animado && !pararAnimacion) {
    if (time < kExplosionSeconds) {
      time += dt;
    } else {
      time = 0;
      animacion.SetActive(false);
      pararAnimacion = true;
      LogLine("true false");
      objetoPadre.SetActive(false);
    }
  }
}

void ProyectilMisil::OnTriggerEnter(GameObject& other) { blast::CountEnter(*this, other); }
void ProyectilMisil::OnTriggerLeave(GameObject& other) { blast::CountLeave(*this, other); }
void ProyectilMisil::OnTriggerStay(GameObject& other) { blast::Stay(*this, other, explosionado); }

}  // namespace rf
