/*
 * Launches the bullet once at start and then lets contacts decide its end: a "Pared" contact plays
 * the impact sound, an "Enemy" contact may leave a decal, and both destroy the bullet. Other tags
 * leave it flying. The decal takes its place and rotation from the bullet, so DejarSangreSuelo
 * relies on the transform still being readable after Destroy.
 */
#include "player/proyectil.h"

#include "core/sounds.h"
#include "platform/audio/sound.h"

#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/scene/template.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(Proyectil)

namespace {
constexpr int kBloodDraws = 18;       // 0..17, of which 0..6 leave a decal
constexpr float kDecalDepth = 0.3f;  // on the floor: under the pick-ups, corpses and characters (at 0)
}  // namespace

void Proyectil::Describe(TypeBuilder<Proyectil>& t) {
  t.Field("rbBala", &Proyectil::rbBala)
      .Field("speedBala", &Proyectil::speedBala)
      .Field("sangre", &Proyectil::sangre)
      .Field("sangre2", &Proyectil::sangre2)
      .Field("sangre3", &Proyectil::sangre3)
      .Field("sangre4", &Proyectil::sangre4)
      .Field("sangre5", &Proyectil::sangre5)
      .Field("sangre6", &Proyectil::sangre6)
      .Field("sangre7", &Proyectil::sangre7)
      .Op("DejarSangreSuelo", &Proyectil::DejarSangreSuelo);
}

void Proyectil::OnCreate() { sharedInstance.SetIfEmpty(this); }

void Proyectil::OnStart() {
  // With no body at all the bullet gets no velocity; with one, rotation 0 and speedBala 20 give
  // (0, 20).
  Rigidbody* rb = rbBala ? rbBala.get() : object().Get<Rigidbody>();
  if (!rb) return;
  // Local up along the barrel.
  rb->SetVelocity(Vec2{0.0f, 1.0f}.Rotated(object().Rotation()) * speedBala);
}

void Proyectil::OnTriggerEnter(GameObject& other) {
  if (object().IsDestroyed()) return;  // already stopped by another contact of this step
  if (other.tag == "Pared") {
    sound::Play(sounds::kImpactoPared, object().Position());
    engine().Destroy(&object());
  } else if (other.tag == "Enemy") {
    engine().Destroy(&object());
    DejarSangreSuelo();
  }
}

void Proyectil::DejarSangreSuelo() {
  const TemplateRef* decals[] = {&sangre, &sangre2, &sangre3, &sangre4, &sangre5, &sangre6, &sangre7};
  const int r = engine().random().RangeInclusive(0, kBloodDraws - 1);
  // A draw of 3 picks sangre4, while 7..17 must return before indexing, as decals has seven
  // entries. An unset decal also leaves nothing.
  if (r >= 7 || !*decals[r]) return;
  if (GameObject* d = engine().Instantiate(*decals[r]->tmpl, object().Position(), object().Rotation()))
    d->local.depth = kDecalDepth;
}

}  // namespace rf
