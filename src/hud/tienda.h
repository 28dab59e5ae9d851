#pragma once
// The house's shop counter: while the survivor stands at it, its use button (which opens the shop)
// shows.
#include "core/shared_instance.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"

namespace rf {

class Tienda : public Behaviour {
 public:
  ObjectRef botonUsar;  ///< scene-set: the use button, bound to the shop's opening

  static inline SharedInstance<Tienda> sharedInstance;

  void OnCreate() override { sharedInstance.SetIfEmpty(this); }
  /// The first of the survivor's colliders to arrive shows the button, the last to leave hides it.
  void OnTriggerEnter(GameObject& other) override;
  void OnTriggerLeave(GameObject& other) override;

  static void Describe(TypeBuilder<Tienda>& t) { t.Field("botonUsar", &Tienda::botonUsar); }

 private:
  int contactos_ = 0;
};

}  // namespace rf
