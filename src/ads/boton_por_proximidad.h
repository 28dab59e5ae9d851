#pragma once
// A station's trigger area in the house: while the survivor is inside it, the station's use button
// shows. The television, the bed and the further table station work this way.
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"

namespace rf {

class BotonPorProximidad : public Behaviour {
 public:
  ObjectRef botonUsar;  ///< scene-set: the station's use button

  void OnTriggerEnter(GameObject& other) override;
  void OnTriggerLeave(GameObject& other) override;

  template <class T>
  static void DescribeBoton(TypeBuilder<T>& t) {
    t.Field("botonUsar", &T::botonUsar);
  }
};

}  // namespace rf
