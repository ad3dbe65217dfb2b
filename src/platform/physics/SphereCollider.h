// A ball-shaped collider: cones, balls, round props.
#pragma once

#include "platform/physics/Collider.h"

namespace gb {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  ///< metres, scaled by the largest axis of the object's scale

  std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;

  static void Bind(ClassBinder<SphereCollider>& b) {
    BindCollider(b);
    b.field("radius", &SphereCollider::radius);
  }
};

}  // namespace gb
