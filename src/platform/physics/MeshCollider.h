// Static scenery as triangles: ramps, road surfaces, rocks. It never moves with a body.
#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace gb {

class MeshCollider : public Collider {
 public:
  std::vector<Vector3> vertices;  ///< object-local positions (metres)
  std::vector<int> triangles;     ///< three vertex indices per triangle

  std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
  bool canMove() const override { return false; }

  static void Bind(ClassBinder<MeshCollider>& b) {
    BindCollider(b);
    b.field("vertices", &MeshCollider::vertices);
    b.field("triangles", &MeshCollider::triangles);
  }

 private:
  friend class PhysicsWorld;
  // The physics world keeps the triangle data alive as long as the shape that reads it.
  struct Storage;
  mutable std::shared_ptr<Storage> storage_;
};

}  // namespace gb
