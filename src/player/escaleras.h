#pragma once
// Stairs between the floors of a level: the survivor (tag "Player") arrives at the other end, the
// camera first. Other tags ("Enemy", "Bala", ...) pass through.
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"
#include "platform/scene/view_camera.h"

namespace rf {

/// Stairs: entering moves the camera, then the survivor, to `destino` (all three coordinates).
class Escaleras : public Behaviour {
 public:
  ObjectRef player;         ///< the survivor, scene-set
  ObjectRef destino;        ///< the arrival point, scene-set
  Ref<ViewCamera> camara;   ///< the level camera, scene-set
  void OnTriggerEnter(GameObject& other) override;
  static void Describe(TypeBuilder<Escaleras>& t) {
    t.Field("player", &Escaleras::player).Field("destino", &Escaleras::destino).Field("camara", &Escaleras::camara);
  }
};

}  // namespace rf
