// A box-shaped collider: car bodies, walls, kerbs, parking bays and trigger volumes.
#pragma once

#include "platform/physics/Collider.h"

namespace gb {

class BoxCollider : public Collider {
 public:
  /// Full edge lengths in metres, before the object's scale.
  Vector3 size = Vector3::one();

  std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;

  static void Bind(ClassBinder<BoxCollider>& b) {
    BindCollider(b);
    b.field("size", &BoxCollider::size);
  }
};

}  // namespace gb
