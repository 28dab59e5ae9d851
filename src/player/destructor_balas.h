#pragma once
// Removes a bullet 0.8 seconds after it started, if nothing stopped it before.
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"

namespace rf {

class DestructorBalas : public Behaviour {
 public:
  ObjectRef balaObject;  ///< the object removed; its own object, taken at start
  static constexpr float kLifetime = 0.8f;

  /// Destroys balaObject (scheduled kLifetime seconds after start).
  void DestruirBala();

  void OnStart() override;

  static void Describe(TypeBuilder<DestructorBalas>& t) { t.Op("DestruirBala", &DestructorBalas::DestruirBala); }
};

}  // namespace rf
