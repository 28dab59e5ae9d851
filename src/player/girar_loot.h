#pragma once
// The loot spinner: a pick-up lying in the level turns slowly about its own position, also while the
// game is paused.
#include "platform/scene/behaviour.h"
#include "platform/scene/registry.h"

namespace rf {

class GirarLoot : public Behaviour {
 public:
  /// Degrees per physics-step duration: each frame turns by speed x the physics step (unscaled).
  static constexpr float kSpeed = 20.0f;
  void OnFrame(float dt) override;
  static void Describe(TypeBuilder<GirarLoot>& t) {}
};

}  // namespace rf
