/*
 * Runs a scene-raised explosion as a small state machine on the fixed step. `explosionado` starts
 * it, `animado` marks that the opening effects are still due, and `time` then counts until the
 * objects are hidden and the flag is lowered.
 */
#include "player/explosion_misil.h"

#include "core/sounds.h"
#include "platform/audio/sound.h"
#include "platform/render/effects.h"
#include "platform/scene/log.h"
#include "platform/scene/object.h"
#include "player/damage_explosion.h"
#include "player/explosions.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(ExplosionMisil)

void ExplosionMisil::OnStart() {
  anim = Ref<Animator>(object().Get<Animator>());
  explosionado = false;
  animado = true;
}

void ExplosionMisil::OnFixedStep(float dt) {
  if (!explosionado) return;
  if (animado) {
    sound::Play(sounds::kExplosion, object().Position());
    effects::Shake(kShakeStrength, kShakeSeconds);
    if (Animator* an = anim.get()) an->SetBool("Explota", true);
    DamageExplosion::ArmShared();
    animado = false;
    LogLine("true true");
    // The opening step adds no time; counting starts with the next one.
    return;
  }
  if (time < kExplosionSeconds) {
    time += dt;
  } else {
    time = 0;
    animacion.SetActive(false);
    explosionado = false;
    LogLine("true false");
    objetoPadre.SetActive(false);
  }
}

}  // namespace rf
