// The code-made meshes: closed, wound consistently with their normals, of the stated size, and
// the matrices that place them on screen.
#include <gtest/gtest.h>

#include "platform/render/Matrix4.h"
#include "platform/render/MeshData.h"

namespace gb {
namespace {

TEST(MeshData, EveryTriangleFacesAlongItsNormalsAndFitsTheUnitSize) {
  for (const char* name : {"box", "plane", "cylinder"}) {
    MeshData mesh = MeshData::Named(name, 16);
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << name;
    ASSERT_FALSE(mesh.indices.empty()) << name;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
      const auto& a = mesh.vertices.at(mesh.indices[i]);
      const auto& b = mesh.vertices.at(mesh.indices[i + 1]);
      const auto& c = mesh.vertices.at(mesh.indices[i + 2]);
      Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
      EXPECT_GT(Vector3::Dot(face, a.normal + b.normal + c.normal), 0)
          << name << " triangle " << i / 3;
    }
    for (const auto& v : mesh.vertices)
      for (float coordinate : {v.position.x, v.position.y, v.position.z})
        EXPECT_LE(std::abs(coordinate), 0.5f + 1e-6f);
  }
  MeshData grid = MeshData::Grid(4);
  EXPECT_EQ(grid.indices.size(), 4u * 4u * 6u) << "a grid of 4x4 quads";
  for (const auto& v : grid.vertices) {
    EXPECT_LE(std::max(std::abs(v.position.x), std::abs(v.position.z)), 0.5f + 1e-6f);
    EXPECT_EQ(v.normal.y, 1) << "a ground faces up";
  }
  EXPECT_EQ(MeshData::Box().indices.size(), 36u);
  EXPECT_FALSE(MeshData::IsKnownName("sphere"));
  EXPECT_EQ(MeshData::Named("sphere").indices.size(), 36u) << "an unknown mesh shows as a box";
}

TEST(Matrix4, ACameraSeesWhatIsInFrontOfItInTheMiddleAndRightOnTheRight) {
  Quaternion turned = Quaternion::Euler(0, 90, 0);  // looking along +x
  Matrix4 viewProj =
      Matrix4::Perspective(60, 16.0f / 9, 0.3f, 100) * Matrix4::View({0, 0, 0}, turned);
  Vector3 ahead = viewProj.TransformPoint({10, 0, 0});
  EXPECT_NEAR(ahead.x, 0, 1e-5);
  EXPECT_NEAR(ahead.y, 0, 1e-5);
  EXPECT_GT(ahead.z, -1);
  EXPECT_LT(ahead.z, 1);
  Vector3 right = viewProj.TransformPoint(Vector3{10, 0, 0} + turned * Vector3{2, 0, 0});
  EXPECT_GT(right.x, 0) << "the camera's right shows on the right of the screen";
  Vector3 above = viewProj.TransformPoint({10, 2, 0});
  EXPECT_GT(above.y, 0);
  Vector3 behind = viewProj.TransformPoint({-10, 0, 0});
  EXPECT_GT(behind.z, 1) << "behind the camera is clipped";
}

}  // namespace
}  // namespace gb
