#pragma once
// The rocket fired by launchers (see explosions.h for its blast area).
#include "core/shared_instance.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"
#include "platform/physics/physics_components.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"

namespace rf {

/// The rocket fired by launchers: flies along its local up axis, explodes on walls and enemies.
class ProyectilMisil : public Behaviour {
 public:
  Ref<Rigidbody> rbBala;      ///< the rocket's body, scene-set
  float speedBala = 0;        ///< flight speed, world units per second, scene-set
  float damage = 0;           ///< damage to the survivor and to each zombie, scene-set
  ObjectRef objetoPadre;      ///< hidden when the explosion ends, scene-set
  ObjectRef animacion;        ///< the explosion animation object, hidden when it ends, scene-set
  Ref<Animator> anim;         ///< found in the rocket's children at start; flag "Explota"
  Ref<SpriteRenderer> spriteMisil;  ///< the rocket's own sprite, found at start
  bool explosionado = false;
  bool animado = true;
  bool pararAnimacion = false;
  float time = 0;
  bool danyoRecibidoPlayer = false;
  bool danyoRecibidoZombie = false;
  int i = 0;
  int t = 0;
  static inline SharedInstance<ProyectilMisil> sharedInstance;

  void OnCreate() override { sharedInstance.SetIfEmpty(this); }
  void OnStart() override;
  void OnFixedStep(float dt) override;
  void OnCollisionEnter(GameObject& other) override;
  void OnTriggerEnter(GameObject& other) override;
  void OnTriggerLeave(GameObject& other) override;
  void OnTriggerStay(GameObject& other) override;

  static void Describe(TypeBuilder<ProyectilMisil>& t);
};

}  // namespace rf
