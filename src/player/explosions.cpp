/*
 * Runs the rocket, the explosive prop, the prop blast area and the stand-alone sequence. A contact
 * or the scene raises `explosionado`, and the fixed steps then time the animation and hide the
 * objects. Damage travels separately, through stay reports: the rocket is its own blast area,
 * while the prop and the sequence arm the shared DamageExplosion. Enemies are counted from before
 * the blast, because that count limits the hits sent.
 */
#include "player/explosions.h"

#include "core/sounds.h"
#include "platform/audio/sound.h"
#include "platform/render/effects.h"

#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/scene/object.h"
#include "player/survivor_link.h"

namespace rf {

namespace {
// The drawn view shakes by this much (world units) for this long when something explodes.
constexpr float kShakeStrength = 0.25f, kShakeSeconds = 0.45f;
}  // namespace

namespace {

void Hide(const ObjectRef& o) {
  if (GameObject* g = o.get()) g->SetActive(false);
}

// The blast-area rule, on the fields of a rocket or a prop blast area.
template <class Area>
void CountEnter(Area& a, const GameObject& other) {
  if (other.tag == "Enemy") ++a.i;
}
template <class Area>
void CountLeave(Area& a, const GameObject& other) {
  if (other.tag == "Enemy") --a.i;
}
// With i = 2 and t = 0, the first two "Enemy" reports after the blast each send a hit and bring
// `t` to 2; the third finds t == i and closes zombie damage.
template <class Area>
void BlastStay(Area& a, GameObject& other, bool exploded) {
  if (!exploded) return;
  if (!a.danyoRecibidoPlayer && other.tag == "Player") {
    survivor::Hurt(a.damage);
    a.danyoRecibidoPlayer = true;
  }
  if (!a.danyoRecibidoZombie && other.tag == "Enemy") {
    if (a.t == a.i) {
      a.danyoRecibidoZombie = true;
    } else {
      other.SendMessage("RecibirDamageBomba", a.damage);
      ++a.t;
    }
  }
}

// Only raises the flag; the damage follows from the area's own stay reports. A scene without a
// blast area passes null and nothing is armed.
void Arm(DamageExplosion* area) {
  if (area) area->explosionado = true;
}

}  // namespace

// ------------------------------------------------------------------ rocket
void ProyectilMisil::Describe(TypeBuilder<ProyectilMisil>& t) {
  t.Field("rbBala", &ProyectilMisil::rbBala)
      .Field("speedBala", &ProyectilMisil::speedBala)
      .Field("damage", &ProyectilMisil::damage)
      .Field("objetoPadre", &ProyectilMisil::objetoPadre)
      .Field("animacion", &ProyectilMisil::animacion);
}

void ProyectilMisil::OnStart() {
  // A body set in the scene wins; the rocket's own is the fallback.
  if (!rbBala) rbBala = Ref<Rigidbody>(object().Get<Rigidbody>());
  // Unrotated, the rocket flies along +y; the body's rotation turns that direction before
  // `speedBala` scales it.
  if (Rigidbody* rb = rbBala.get()) rb->SetVelocity(Vec2(0, 1).Rotated(rb->object().Rotation()) * speedBala);
  spriteMisil = Ref<SpriteRenderer>(object().Get<SpriteRenderer>());
  anim = Ref<Animator>(object().GetInChildren<Animator>());
  // No reset of the explosion here: a rocket fired into a wall it touches already hit it in the step
  // it was made, before this start, and that hit must stand (its shooter is in the blast).
}

void ProyectilMisil::OnCollisionEnter(GameObject& other) {
  if (other.tag == "Pared" || other.tag == "Enemy") {
    // The contact only marks the hit and plays sound and shake; OnFixedStep does the stopping and
    // the animation.
    explosionado = true;
    sound::Play(sounds::kExplosion, object().Position());
    effects::Shake(kShakeStrength, kShakeSeconds);
    LogLine("explosiono");
  }
}

// Passes through three states: `animado` set means the opening is due, both flags clear means the
// animation is being timed, and `pararAnimacion` set means finished.
void ProyectilMisil::OnFixedStep(float dt) {
  if (!explosionado) return;
  if (animado && !pararAnimacion) {
    if (Animator* an = anim.get()) an->SetBool("Explota", true);
    if (Rigidbody* rb = rbBala.get()) {
      // Stopped and frozen, the rocket keeps its blast area where it hit while the animation
      // plays.
      rb->SetVelocity({});
      rb->SetConstraints(BodyConstraints::Frozen);
    }
    if (SpriteRenderer* s = spriteMisil.get()) s->sprite = kEmptySprite;
    animado = false;
    LogLine("true true");
  } else if (!animado && !pararAnimacion) {
    // The limit is tested before the step is added: with steps of 0.25 s, `time` goes 0.25, 0.5,
    // 0.75 and the fourth timed step hides the objects.
    if (time < kExplosionSeconds) {
      time += dt;
    } else {
      time = 0;
      Hide(animacion);
      // `explosionado` stays raised for BlastStay, so this flag is what ends the sequence.
      pararAnimacion = true;
      LogLine("true false");
      Hide(objetoPadre);
    }
  }
}

void ProyectilMisil::OnTriggerEnter(GameObject& other) { CountEnter(*this, other); }
void ProyectilMisil::OnTriggerLeave(GameObject& other) { CountLeave(*this, other); }
void ProyectilMisil::OnTriggerStay(GameObject& other) { BlastStay(*this, other, explosionado); }

// ------------------------------------------------------------------ explosive prop
void Explosiones::OnStart() { anim = Ref<Animator>(object().Get<Animator>()); }

void Explosiones::OnTriggerEnter(GameObject& other) {
  // One explosion per prop: once `explosionado` is set, further bullets are ignored.
  if (other.tag != "Bala" || explosionado) return;
  sound::Play(sounds::kExplosion, object().Position());
    effects::Shake(kShakeStrength, kShakeSeconds);
  if (Animator* an = anim.get()) an->SetBool("Explota", true);
  Arm(DamageExplosion::sharedInstance.get());
  explosionado = true;
  Hide(objetoPadre);
}

void Explosiones::OnFixedStep(float dt) {
  if (!explosionado) return;
  if (time < kExplosionSeconds) {
    time += dt;
  } else {
    time = 0;
    Hide(animacion);
  }
}

// ------------------------------------------------------------------ prop blast area
void DamageExplosion::OnTriggerEnter(GameObject& other) { CountEnter(*this, other); }
void DamageExplosion::OnTriggerLeave(GameObject& other) { CountLeave(*this, other); }
void DamageExplosion::OnTriggerStay(GameObject& other) { BlastStay(*this, other, explosionado); }

// ------------------------------------------------------------------ stand-alone sequence
void ExplosionMisil::OnStart() {
  anim = Ref<Animator>(object().Get<Animator>());
  // Drops a flag raised before the start, so the sequence runs only when raised afterwards.
  explosionado = false;
  animado = true;
}

void ExplosionMisil::OnFixedStep(float dt) {
  if (!explosionado) return;
  if (animado) {
    sound::Play(sounds::kExplosion, object().Position());
    effects::Shake(kShakeStrength, kShakeSeconds);
    if (Animator* an = anim.get()) an->SetBool("Explota", true);
    Arm(DamageExplosion::sharedInstance.get());
    animado = false;
    LogLine("true true");
    // Leaves the timing to the following steps, so the animation's time starts at zero.
    return;
  }
  if (time < kExplosionSeconds) {
    time += dt;
  } else {
    time = 0;
    Hide(animacion);
    // Lowering the flag ends the run and makes later steps return at once.
    explosionado = false;
    LogLine("true false");
    Hide(objetoPadre);
  }
}

RF_REGISTER_BEHAVIOUR(ProyectilMisil)
RF_REGISTER_BEHAVIOUR(Explosiones)
RF_REGISTER_BEHAVIOUR(DamageExplosion)
RF_REGISTER_BEHAVIOUR(ExplosionMisil)

}  // namespace rf
