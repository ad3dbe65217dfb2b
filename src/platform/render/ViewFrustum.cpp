#include "platform/render/ViewFrustum.h"

#include <cmath>

namespace gb {

ViewFrustum::ViewFrustum(const Matrix4& viewProj) {
  // A point is inside when -w <= x, y, z <= w in clip space; each bound is the fourth row of
  // the matrix plus or minus one of the others.
  auto row = [&](int r) {
    return std::array<float, 4>{viewProj.at(r, 0), viewProj.at(r, 1), viewProj.at(r, 2),
                                viewProj.at(r, 3)};
  };
  std::array<float, 4> w = row(3);
  int k = 0;
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {1.0f, -1.0f}) {
      std::array<float, 4> a = row(axis);
      Vector3 n{w[0] + sign * a[0], w[1] + sign * a[1], w[2] + sign * a[2]};
      float d = w[3] + sign * a[3];
      float length = n.magnitude();
      if (length > 0) {
        n = n * (1 / length);
        d /= length;
      }
      planes_[static_cast<size_t>(k++)] = {n, d};
    }
}

bool ViewFrustum::Outside(Vector3 centre, float radius) const {
  for (const Plane& p : planes_)
    if (Vector3::Dot(p.normal, centre) + p.offset < -radius) return true;
  return false;
}

}  // namespace gb
