#pragma once
// The supermarket's boss: a big, tough zombie that also spits. It behaves as the common zombie step
// for step (sight ray, chase, bite, walking back, wandering, bumps, damage, death) except that it acts
// on screen or off, bites harder and from further, drops nothing, shows its health bar relative to
// its maximum, and every step a spit timer runs: once more than 5 s have passed, a sighting arms a
// spit (and still chases), and the next sighting spits: "AtaqueLapo" on, and half a second later a
// copy of the spit template leaves from `transformLapo` in the direction it faces then.
//
// The object: as the zombie's (tag "Enemy", dynamic Rigidbody, CircleCollider, Animator with
// "Andando", "Atacar", "Morir" and "AtaqueLapo"), a child marking the spit's start whose up axis
// points forward, and a health-bar fill hidden until the boss is hurt.
#include "enemies/zombie1_movement.h"

namespace rf {

class Boss1 : public Zombie1Movement {
 public:
  // ---- scene-set ----
  TemplateRef lapoObject;  ///< the spit (a template with EscupitajoBoss1, a Rigidbody and a trigger)
  ObjectRef transformLapo; ///< where the spit starts; its up axis is the spit's direction

  // ---- tuning ----
  static constexpr float kDistanciaAtaque = 3.0f;
  static constexpr float kCoolDownTime = 0.4f;
  static constexpr float kDanoMordisco = 10.0f;
  static constexpr float kArmarEscupitajo = 5.0f;   ///< the spit timer must exceed this to arm
  static constexpr float kRetrasoEscupitajo = 0.5f; ///< from the spitting pose to the spit leaving

  Boss1();

  /// Starts a spit: "AtaqueLapo" on, InstanciarLapo in 0.5 s, disarms and restarts the spit timer.
  void DispararAPlayer();
  /// Creates the spit at `transformLapo` with its rotation, then "AtaqueLapo" off. Runs even if the
  /// boss died meanwhile.
  void InstanciarLapo();
  /// The boss drops nothing.
  void SoltarLoot() override {}
  /// Once hurt, shows the bar at vidaZombie / maxVidaZombie (the argument is not used).
  void HealthChange(float healthValue) override;

  void OnStart() override;
  void OnFixedStep(float dt) override;
  void OnBecameVisible() override {}
  void OnBecameInvisible() override {}

  static void Describe(TypeBuilder<Boss1>& t) {
    DescribeZombie(t);
    t.Field("lapoObject", &Boss1::lapoObject)
        .Field("transformLapo", &Boss1::transformLapo)
        .Op("DispararAPlayer", &Boss1::DispararAPlayer)
        .Op("InstanciarLapo", &Boss1::InstanciarLapo);
  }

  // ---- state, readable for tests ----
  float timeDisparar = 0;  ///< seconds since the last spit (or since the boss was created)
  bool disparo = false;    ///< a spit is due at the next sighting
  float amount = 1;        ///< the health bar's last fill fraction
};

}  // namespace rf
