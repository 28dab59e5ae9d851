#pragma once
// An explosive prop of a level (a barrel, a car): set off by a bullet.
#include "core/shared_instance.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"
#include "platform/render/animator.h"

namespace rf {

/// An explosive prop: a bullet entering its trigger area sets it off once, arming the scene's prop
/// blast area (DamageExplosion's shared instance).
class Explosiones : public Behaviour {
 public:
  Ref<Animator> anim;         ///< own animator, taken at start; flag "Explota"
  bool explosionado = false;
  float time = 0;
  ObjectRef objetoPadre;      ///< hidden when the prop goes off, scene-set
  ObjectRef animacion;        ///< the explosion animation, hidden 0.6 s later, scene-set

  void OnStart() override;
  void OnFixedStep(float dt) override;
  void OnTriggerEnter(GameObject& other) override;

  static void Describe(TypeBuilder<Explosiones>& t) {
    t.Field("objetoPadre", &Explosiones::objetoPadre).Field("animacion", &Explosiones::animacion);
  }
};

}  // namespace rf
