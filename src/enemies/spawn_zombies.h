#pragma once
// A zombie spawner of a level: adds a zombie every few seconds.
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

}  // namespace rf
