#pragma once
// A stand-alone explosion of a level, raised by the scene.
#include "core/shared_instance.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"
#include "platform/render/animator.h"

namespace rf {

/// A stand-alone explosion sequence, raised by the scene (e.g. an animation) through `explosionado`:
/// plays "Explota", arms the prop blast area, and after 0.6 s hides its objects.
class ExplosionMisil : public Behaviour {
 public:
  Ref<Animator> anim;         ///< own animator, taken at start
  bool explosionado = false;  ///< raised by the scene to run the sequence
  bool animado = true;
  float time = 0;
  ObjectRef objetoPadre, animacion;  ///< scene-set
  static inline SharedInstance<ExplosionMisil> sharedInstance;

  void OnCreate() override { sharedInstance.SetIfEmpty(this); }
  void OnStart() override;
  void OnFixedStep(float dt) override;
  /// Raises `explosionado` (for controls and scheduled calls).
  void Explotar() { explosionado = true; }

  static void Describe(TypeBuilder<ExplosionMisil>& t) {
    t.Field("objetoPadre", &ExplosionMisil::objetoPadre)
        .Field("animacion", &ExplosionMisil::animacion)
        .Field("explosionado", &ExplosionMisil::explosionado)
        .Op("Explotar", &ExplosionMisil::Explotar);
  }
};

}  // namespace rf
