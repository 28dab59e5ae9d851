/*
 * Sets off an explosive prop when a "Bala" enters its trigger. The contact plays the effects, arms
 * the shared blast area and hides `objetoPadre` at once; the fixed steps then time the hiding of
 * `animacion`.
 */
#include "player/explosiones.h"

#include "core/sounds.h"
#include "platform/audio/sound.h"
#include "platform/render/effects.h"
#include "platform/scene/object.h"
#include "player/damage_explosion.h"
#include "player/explosions.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(Explosiones)

void Explosiones::OnStart() { anim = Ref<Animator>(object().Get<Animator>()); }

void Explosiones::OnTriggerEnter(GameObject& other) {
  if (other.tag != "Bala" || explosionado) return;
  sound::Play(sounds::kExplosion, object().Position());
  effects::Shake(kShakeStrength, kShakeSeconds);
  if (Animator* an = anim.get()) an->SetBool("Explota", true);
  DamageExplosion::ArmShared();
  // Makes later bullets return early and lets OnFixedStep start counting.
  explosionado = true;
  objetoPadre.SetActive(false);
}

void Explosiones::OnFixedStep(float dt) {
  if (!explosionado) return;
  if (time < kExplosionSeconds) {
    time += dt;
  } else {
    time = 0;
    animacion.SetActive(false);
  }
}

}  // namespace rf
