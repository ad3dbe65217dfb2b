// The ground of an offroad course as a grid of heights. Static scenery: it never moves.
#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace gb {

class TerrainCollider : public Collider {
 public:
  int samplesX = 2;            ///< grid points along x
  int samplesZ = 2;            ///< grid points along z
  Vector3 size{100, 1, 100};   ///< extent along x and z, and the height that a sample of 1 means
  std::vector<float> heights;  ///< row by row along z, samplesX each, 0..1 times size.y
  /// Tyre grip μ at each sample, laid out as `heights` (mud, dirt and grass patches of one
  /// ground); empty: `friction` everywhere.
  std::vector<float> grip;

  std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
  bool canMove() const override { return false; }
  /// The grip of the nearest sample under `point`.
  float frictionAt(Vector3 point) const override;
  /// Where the shape's own origin sits relative to the object (Bullet centres heightfields).
  Vector3 shapeOffset() const;

  static void Bind(ClassBinder<TerrainCollider>& b) {
    BindCollider(b);
    b.field("samplesX", &TerrainCollider::samplesX);
    b.field("samplesZ", &TerrainCollider::samplesZ);
    b.field("size", &TerrainCollider::size);
    b.field("heights", &TerrainCollider::heights);
    b.field("grip", &TerrainCollider::grip);
  }

 private:
  mutable std::shared_ptr<std::vector<float>> scaled_;  // the shape reads these while it lives
};

}  // namespace gb
