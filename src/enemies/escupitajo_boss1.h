#pragma once
// The boss's spit: flies straight along its up axis from the moment it starts; a wall stops it, the
// survivor takes 15 and it is gone; zombies, pick-ups and anything else it passes through.
#include "platform/physics/physics_components.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"

namespace rf {

class EscupitajoBoss1 : public Behaviour {
 public:
  Ref<Rigidbody> rbBala;  ///< its own body (the object's when left empty)
  float speedBala = 0;    ///< world units per second

  static constexpr float kDano = 15.0f;

  void OnStart() override;
  void OnTriggerEnter(GameObject& other) override;

  static void Describe(TypeBuilder<EscupitajoBoss1>& t) {
    t.Field("rbBala", &EscupitajoBoss1::rbBala).Field("speedBala", &EscupitajoBoss1::speedBala);
  }

 private:
  bool gone_ = false;
};

}  // namespace rf
