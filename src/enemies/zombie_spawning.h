#pragma once
// Zombie populations of a level: a spawner that adds a zombie every few seconds, an area that counts
// the living enemies inside it, and an area that switches a hidden zombie group on.
#include "core/shared_instance.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"

namespace rf {

/// Creates a copy of `zombie1` at its own place and rotation whenever more than `tiempoRespawn`
/// seconds (scaled by the player's difficulty) passed since the last one, and raises the interface's
/// zombie count by one each time.
class SpawnZombies : public Behaviour {
 public:
  TemplateRef zombie1;       ///< the zombie to create, scene-set
  float tiempoRespawn = 0;   ///< seconds between spawns, scene-set
  bool activado = true;      ///< the spawner works; scene-set, never changed by the game
  /// Seconds since the last spawn; grows every step whether or not the spawner works.
  float time() const { return time_; }

  void OnFixedStep(float dt) override;

  static void Describe(TypeBuilder<SpawnZombies>& t) {
    t.Field("zombie1", &SpawnZombies::zombie1)
        .Field("tiempoRespawn", &SpawnZombies::tiempoRespawn)
        .Field("activado", &SpawnZombies::activado);
  }

 private:
  float time_ = 0;
};

/// Counts colliders tagged "Enemy" inside its trigger area: +1 on enter, -1 on leave. A dying zombie
/// switches its collider off, which the physics reports as a leave, so the count is the living ones.
class ContadorZombies : public Behaviour {
 public:
  int numeroZombies = 0;
  /// The first counter created in the scene; story sequences wait for its count to reach 0.
  static inline SharedInstance<ContadorZombies> sharedInstance;

  void OnCreate() override { sharedInstance.SetIfEmpty(this); }
  void OnTriggerEnter(GameObject& other) override;
  void OnTriggerLeave(GameObject& other) override;

  static void Describe(TypeBuilder<ContadorZombies>& t) {}
};

/// Switches `GOZombie` on when any collider (any tag) enters its trigger area. Never switches it off.
class OnOffZombies : public Behaviour {
 public:
  ObjectRef GOZombie;  ///< the zombie or group, inactive in the scene until then
  void OnTriggerEnter(GameObject& other) override;
  static void Describe(TypeBuilder<OnOffZombies>& t) { t.Field("GOZombie", &OnOffZombies::GOZombie); }
};

}  // namespace rf
