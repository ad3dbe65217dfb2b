/*
 * Checks one fixed view against spheres, several sharing a centre but not a radius, so the radius
 * alone decides whether they reach in.
 */
#include <gtest/gtest.h>

#include "platform/render/ViewFrustum.h"

namespace gb {
namespace {

TEST(ViewFrustum, SkipsOnlySpheresWhollyOutsideTheView) {
  // Looking along +x from the origin, 60 degrees high, 16:9, 100 m deep.
  Matrix4 viewProj = Matrix4::Perspective(60, 16.0f / 9, 0.3f, 100) *
                     Matrix4::View({0, 0, 0}, Quaternion::Euler(0, 90, 0));
  ViewFrustum frustum(viewProj);
  struct Case {
    Vector3 centre;
    float radius;
    bool outside;
    const char* what;
  };
  // At x = 20 the view's half width is 20 * tan 30 * 16 / 9, about 20.5, which puts z = -60 about
  // 27.6 from the slanted side plane: radius 1 falls short, 30 crosses it.
  const Case cases[] = {
      {{20, 0, 0}, 1, false, "straight ahead"},
      {{-20, 0, 0}, 1, true, "behind"},
      {{-20, 0, 0}, 25, false, "behind but reaching past the eye"},
      {{20, 0, -60}, 1, true, "far off to one side"},
      {{20, 0, -60}, 30, false, "off to one side but reaching into the view"},
      {{20, 30, 0}, 1, true, "above the top edge"},
      {{130, 0, 0}, 5, true, "beyond the far plane"},
      {{130, 0, 0}, 40, false, "straddling the far plane"},
  };
  for (const Case& c : cases) EXPECT_EQ(frustum.Outside(c.centre, c.radius), c.outside) << c.what;
}

}  // namespace
}  // namespace gb
