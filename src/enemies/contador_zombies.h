#pragma once
// A zombie-counting area: how many living enemies are inside it (the story waits for it to empty).
#include "core/shared_instance.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"

namespace rf {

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

}  // namespace rf
