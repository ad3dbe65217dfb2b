// A pill-shaped collider: poles, bollards, barrels lying on their side.
#pragma once

#include "platform/physics/Collider.h"

namespace gb {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;  ///< end to end, caps included (metres)
  int direction = 1;    ///< the long axis: 0 x, 1 y, 2 z

  std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;

  static void Bind(ClassBinder<CapsuleCollider>& b) {
    BindCollider(b);
    b.field("radius", &CapsuleCollider::radius);
    b.field("height", &CapsuleCollider::height);
    b.field("direction", &CapsuleCollider::direction);
  }
};

}  // namespace gb
