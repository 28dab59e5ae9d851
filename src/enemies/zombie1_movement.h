#pragma once
// The common zombie: wanders at random, spots the survivor along a line of sight, chases and bites,
// walks back to where it last saw him, takes bullet and explosion damage, shows a small health bar
// once hurt and dies into a corpse that drops loot and lowers the level's zombie count. Every
// decision is taken on the physics step; off screen it does nothing except die.
//
// The object: tag "Enemy", a dynamic Rigidbody, a CircleCollider on a layer outside the sight mask
// (walls on layer 0 and the survivor on layer 9 block or end the sight ray), an Animator with the
// flags "Andando", "Atacar" and "Morir", and a hidden health bar (a frame with a fill picture).
#include <cstdint>
#include <vector>

#include "core/difficulty.h"
#include "core/item.h"
#include "platform/render/animator.h"
#include "platform/scene/behaviour.h"
#include "platform/physics/physics_components.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"
#include "platform/render/sprite_renderer.h"

namespace rf {

class Zombie1Movement : public Behaviour {
 public:
  // ---- scene-set ----
  float vidaZombie = 10;            ///< current health; set to maxVidaZombie at start
  float maxVidaZombie = 10;         ///< health at start
  float speedZombie = 0;            ///< chase and walk-back speed, world units per second (on Normal)
  float speedZombieDeambular = 0;   ///< wander speed, world units per second (on Normal)
  Ref<Animator> anim;               ///< replaced at start by the object's own animator
  Ref<SpriteRenderer> _bar;         ///< health-bar fill (a world picture with a fill fraction); hidden until health < 10
  const Database* database = nullptr;  ///< item database (the game's one unless set)
  /// Drop templates by field number (scene keys loot1..loot149). A field left unset drops the
  /// item's own pick-up, template "Loot <field number>".
  std::vector<TemplateRef> loot;

  // ---- fixed tuning ----
  static constexpr float visionRadius = 1.0f;       ///< sight range is visionRadius x 11
  static constexpr float distanciaAtaque = 1.7f;    ///< bite range, world units
  static constexpr float coolDownTime = 0.3f;       ///< bite timer threshold, seconds
  static constexpr uint32_t layerMaskDefaultYPlayer = 513;  ///< layers 0 (walls) and 9 (survivor)
  static constexpr float kBiteDamage = 4.0f;

  // ---- operations ----
  /// One bite step: "Atacar" on; the survivor gets "RecibirAtaque" 4 (scaled by the difficulty)
  /// whenever the timer has reached 0.3 s.
  void AtacarAPlayer();
  /// One step of walking back to where the survivor was last seen; stops within 0.6.
  void VolverABuscarPlayer();
  /// One wander step; draws a new plan when there is none.
  void Deambular();
  /// A bullet hit: subtracts the damage of the weapon equipped now ("ArmaEquipadaActual").
  void RecibirDamage();
  /// An explosion hit (the named message "RecibirDamageBomba"): subtracts `damage` health points.
  void RecibirDamageBomba(float damage);
  /// The damage of a hit rises as a number over the zombie (red for the killing blow).
  void ShowHit(float damage);
  /// Pushed back (the named message "Retroceder", from a revived survivor): for `seconds` it backs
  /// away from the survivor at kShoveSpeed, walls stopping it, and neither chases nor bites.
  void Retroceder(float seconds);
  static constexpr float kShoveSpeed = 7.0f;  ///< world units per second while pushed back
  /// Shows the bar at healthValue / 10 once health is below 10.
  virtual void HealthChange(float healthValue);
  /// Drops at most one pick-up at the body (two draws of the engine's generator).
  virtual void SoltarLoot();

  // ---- hooks ----
  void OnStart() override;
  void OnFixedStep(float dt) override;
  /// Keeps the health bar level over the zombie, however the zombie turns.
  void OnFrame(float dt) override;
  void OnTriggerEnter(GameObject& other) override;
  void OnCollisionEnter(GameObject& other) override;
  void OnCollisionStay(GameObject& other) override;
  void OnBecameVisible() override { activo = true; }
  void OnBecameInvisible() override { activo = false; }

  static void Describe(TypeBuilder<Zombie1Movement>& t) { DescribeZombie(t); }

  // ---- state, readable for tests and the boss ----
  bool activo = false;
  bool enMovimiento = false;
  bool acabaDePerderPlayer = false;
  bool muerto1Vez = false;
  bool atacando = false;
  int numAzar = 0;
  int tiempoEsperaAleatorioDeambular = 0;
  int a = 0, b = 0;
  float time = 0;
  float timeEsperaChocar = 0;
  float timeEsperaBuscarPlayer = 0;
  float timeEsperaDeambular = 0;
  Vec2 target;
  Vec2 targetDeambular;
  Vec2 dirDeambular;
  float distanciaDeambular = 0;
  float anguloGiroZombie = 0;
  float anguloGiroZombieDeambular = 0;

  /// The facing angle phi of the offset (body - point), degrees: atan2(dx, dy) x 57.29578. Pure.
  static float FacingAngle(Vec2 bodyMinusPoint);

 protected:
  /// The numbers a tougher kind of zombie changes; the common zombie's are the constants above.
  struct Ajustes {
    float distanciaAtaque = Zombie1Movement::distanciaAtaque;
    float coolDownTime = Zombie1Movement::coolDownTime;
    float danoMordisco = kBiteDamage;
    double llegadaDeambular = 0.1;     ///< a wander destination counts as reached at this distance or less
    float rendirseAlChocar = 2.0f;     ///< give-up timer threshold when a bump begins
    float rendirseTocando = 4.0f;      ///< give-up timer threshold on the steps while it lasts
  };
  Ajustes ajustes_;

  /// The fields and operations every zombie kind registers.
  template <class T>
  static void DescribeZombie(TypeBuilder<T>& t) {
    t.Field("vidaZombie", &T::vidaZombie)
        .Field("maxVidaZombie", &T::maxVidaZombie)
        .Field("speedZombie", &T::speedZombie)
        .Field("speedZombieDeambular", &T::speedZombieDeambular)
        .Field("anim", &T::anim)
        .Field("_bar", &T::_bar)
        .Field("loot", &T::loot)
        .Op("AtacarAPlayer", &T::AtacarAPlayer)
        .Op("VolverABuscarPlayer", &T::VolverABuscarPlayer)
        .Op("Deambular", &T::Deambular)
        .Op("RecibirDamage", &T::RecibirDamage)
        .Op("SoltarLoot", &T::SoltarLoot)
        .Message("RecibirDamageBomba", &T::RecibirDamageBomba)
        .Message("Retroceder", &T::Retroceder)
        .Message("HealthChange", &T::HealthChange);
  }

  void DeathStep();
  /// One step of being pushed back; false (nothing done) once the push is over.
  bool ShoveStep();
  bool SeesPlayer();
  void ChaseStep();
  void Bump(float giveUpThreshold);
  void SetFlag(const char* flag, bool on);
  float StepDuration() const;
  /// The player's difficulty, read as the zombie acts (a change in the settings applies at once).
  DifficultyScale DifficultyNow() const;
  /// The whole bar: the zombie's child that holds the fill, else the fill's own object.
  GameObject& BarFrame(SpriteRenderer& bar);
  Vec2 barOffset_{};  // where the bar hangs from the zombie, as the template places it
  bool barOffsetKnown_ = false;

  Ref<Rigidbody> rgZombie;
  Ref<CircleCollider> boxZombie;
  ObjectRef player;
  float dt_ = 0;

 private:
  bool sawPlayer_ = false;  // saw the survivor on the last step
  float shoveLeft_ = 0;     // seconds of being pushed back still to go
  double groanAt_ = -1e9;   // game time of its last groan
};

}  // namespace rf
