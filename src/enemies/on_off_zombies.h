#pragma once
// An area that wakes a hidden zombie group when anything walks in.
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"

namespace rf {

/// Switches `GOZombie` on when any collider (any tag) enters its trigger area. Never switches it off.
class OnOffZombies : public Behaviour {
 public:
  ObjectRef GOZombie;  ///< the zombie or group, inactive in the scene until then
  void OnTriggerEnter(GameObject& other) override;
  static void Describe(TypeBuilder<OnOffZombies>& t) { t.Field("GOZombie", &OnOffZombies::GOZombie); }
};

}  // namespace rf
