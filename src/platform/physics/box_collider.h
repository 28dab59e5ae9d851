#pragma once
// A box of the object's collision shape.
#include "platform/physics/collider.h"

namespace rf {

class BoxCollider : public Collider {
 public:
  Vec2 size{1, 1};
  static void Describe(TypeBuilder<BoxCollider>& t) {
    t.Field("isTrigger", &BoxCollider::isTrigger)
        .Field("offset", &BoxCollider::offset)
        .Field("friction", &BoxCollider::friction)
        .Field("size", &BoxCollider::size);
  }
};

}  // namespace rf
