#pragma once
// A circle of the object's collision shape.
#include "platform/physics/collider.h"

namespace rf {

class CircleCollider : public Collider {
 public:
  float radius = 0.5f;
  static void Describe(TypeBuilder<CircleCollider>& t) {
    t.Field("isTrigger", &CircleCollider::isTrigger)
        .Field("offset", &CircleCollider::offset)
        .Field("friction", &CircleCollider::friction)
        .Field("radius", &CircleCollider::radius);
  }
};

}  // namespace rf
