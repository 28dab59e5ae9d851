#pragma once
// A zombie trap: a hidden group of zombies that appears when the survivor (tag "Player") walks in.
// Other tags pass.
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"

namespace rf {

/// A trap: the zombie group is hidden at start and shown when the survivor enters.
class TrampaZombie : public Behaviour {
 public:
  ObjectRef grupoZombies;
  void OnStart() override;
  void OnTriggerEnter(GameObject& other) override;
  static void Describe(TypeBuilder<TrampaZombie>& t) { t.Field("grupoZombies", &TrampaZombie::grupoZombies); }
};

}  // namespace rf
