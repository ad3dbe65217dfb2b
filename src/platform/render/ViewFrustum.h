// The six planes of a view's clip volume in world space, for skipping what a view cannot see
// before any of its triangles reach the rasteriser (which on a software one costs even when
// every triangle is clipped away).
#pragma once

#include <array>

#include "platform/engine/Math.h"
#include "platform/render/Matrix4.h"

namespace gb {

class ViewFrustum {
 public:
  /// The planes of `viewProj` (world to clip space, as GL takes it).
  explicit ViewFrustum(const Matrix4& viewProj);
  /// True when the sphere lies wholly outside one of the planes: nothing of it can show.
  bool Outside(Vector3 centre, float radius) const;

 private:
  struct Plane {
    Vector3 normal;  ///< unit, pointing into the volume
    float offset;
  };
  std::array<Plane, 6> planes_{};
};

}  // namespace gb
