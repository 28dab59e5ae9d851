#pragma once
// Rockets and explosions. An explosion plays for 0.6 seconds, hurts the survivor once if he stands in
// its blast area and each enemy counted inside the area once (the named message
// "RecibirDamageBomba" with the damage).
//
// Blast-area rule shared by the rocket and the prop blast area: `i` counts the "Enemy" colliders
// inside the trigger area (enter +1, leave -1, from the start on). After the explosion, each stay
// report of an "Enemy" collider sends one hit and raises `t` until `t` equals `i`; the next such
// report closes zombie damage for good. The survivor ("Player") is hurt on the first stay report.
#include "core/shared_instance.h"
#include "platform/render/animator.h"
#include "platform/scene/behaviour.h"
#include "platform/physics/physics_components.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"
#include "platform/render/sprite_renderer.h"

namespace rf {

/// Time an explosion animation plays before its objects are hidden, seconds.
inline constexpr float kExplosionSeconds = 0.6f;
/// The empty picture a spent rocket shows.
inline constexpr const char* kEmptySprite = "Medicinas/Vacio";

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

/// The prop blast area (a trigger area). Armed by a prop or an ExplosionMisil; hurts once per target.
class DamageExplosion : public Behaviour {
 public:
  float damage = 0;           ///< scene-set
  bool explosionado = false;  ///< armed
  bool danyoRecibidoPlayer = false;
  bool danyoRecibidoZombie = false;
  int i = 0;
  int t = 0;
  /// The first blast area created in the scene; every prop and ExplosionMisil arms this one.
  static inline SharedInstance<DamageExplosion> sharedInstance;

  void OnCreate() override { sharedInstance.SetIfEmpty(this); }
  void OnStart() override { explosionado = false; }
  void OnTriggerEnter(GameObject& other) override;
  void OnTriggerLeave(GameObject& other) override;
  void OnTriggerStay(GameObject& other) override;

  static void Describe(TypeBuilder<DamageExplosion>& t) { t.Field("damage", &DamageExplosion::damage); }
};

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
