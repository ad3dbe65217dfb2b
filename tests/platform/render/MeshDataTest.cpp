// The code-made meshes: closed, wound consistently with their normals, of the stated size, and
// the matrices that place them on screen.
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "platform/render/Matrix4.h"
#include "platform/render/MeshData.h"

namespace gb {
namespace {

// Meshes are judged by their geometry rather than against stored vertex lists. The cross product
// of a triangle's edges tells which way it is wound, a count of directed edges shows whether a
// solid is closed, and index totals pin down how many faces were built. The heightfield and matrix
// tests use inputs simple enough to work out by hand.
TEST(MeshData, EveryTriangleFacesAlongItsNormalsAndFitsTheUnitSize) {
  for (const char* name : {"box", "bevelledBox", "plane", "cylinder", "ramp", "terrain"}) {
    EXPECT_TRUE(MeshData::IsKnownName(name)) << name;
    MeshData mesh = MeshData::Named(name, 16);
    // Must hold before the loop, which reads three indices at a time.
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << name;
    ASSERT_FALSE(mesh.indices.empty()) << name;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
      const auto& a = mesh.vertices.at(mesh.indices[i]);
      const auto& b = mesh.vertices.at(mesh.indices[i + 1]);
      const auto& c = mesh.vertices.at(mesh.indices[i + 2]);
      // The normals are summed, so smooth shading passes as long as they lean to the triangle's
      // front. A triangle without area gives zero and fails.
      Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
      EXPECT_GT(Vector3::Dot(face, a.normal + b.normal + c.normal), 0)
          << name << " triangle " << i / 3;
    }
    for (const auto& v : mesh.vertices) {
      for (float coordinate : {v.position.x, v.position.y, v.position.z})
        EXPECT_LE(std::abs(coordinate), 0.5f + 1e-6f) << name;
      EXPECT_NEAR(v.normal.magnitude(), 1, 1e-5) << name;
    }
  }
  EXPECT_EQ(MeshData::Box().indices.size(), 36u);
  EXPECT_FALSE(MeshData::IsKnownName("sphere"));
  EXPECT_EQ(MeshData::Named("sphere").indices.size(), 36u) << "an unknown mesh shows as a box";
}

// A closed solid has each edge in two triangles that run it in opposite directions: a hole,
// a doubled face or one triangle wound the wrong way breaks that.
void ExpectClosed(const MeshData& mesh, const char* name) {
  // Edges are keyed by corner positions, not indices, because faces with their own normals repeat
  // vertices at the same place. The comparison is exact, so corners that meet must have equal
  // coordinates.
  std::map<std::pair<std::tuple<float, float, float>, std::tuple<float, float, float>>, int> edges;
  auto key = [](Vector3 p) { return std::tuple{p.x, p.y, p.z}; };
  for (size_t i = 0; i < mesh.indices.size(); i += 3)
    for (int k = 0; k < 3; ++k) {
      Vector3 a = mesh.vertices[mesh.indices[i + k]].position;
      // The remainder wraps the third edge back to the first corner: k = 2 runs from corner 2 to
      // corner 0.
      Vector3 b = mesh.vertices[mesh.indices[i + (k + 1) % 3]].position;
      ++edges[{key(a), key(b)}];
    }
  for (const auto& [edge, count] : edges) {
    EXPECT_EQ(count, 1) << name << ": an edge run twice the same way";
    auto back = edges.find({edge.second, edge.first});
    EXPECT_TRUE(back != edges.end() && back->second == 1) << name << ": an open edge";
  }
}

TEST(MeshData, BoxBevelledBoxAndRampAreClosedSolids) {
  ExpectClosed(MeshData::Box(), "box");
  ExpectClosed(MeshData::BevelledBox(0.1f), "bevelledBox");
  ExpectClosed(MeshData::Ramp(), "ramp");
  // Six faces, twelve edge strips, eight corner triangles.
  MeshData bevelled = MeshData::BevelledBox(0.1f);
  EXPECT_EQ(bevelled.vertices.size(), 6u * 4 + 12u * 4 + 8u * 3);
  // 36 + 72 + 24 = 132 indices, or 44 triangles.
  EXPECT_EQ(bevelled.indices.size(), 6u * 6 + 12u * 6 + 8u * 3);
  EXPECT_EQ(MeshData::BevelledBox(0).indices.size(), 36u) << "no bevel is the plain box";
  MeshData ramp = MeshData::Ramp();
  EXPECT_EQ(ramp.indices.size(), 3u * 6 + 2u * 3) << "bottom, back, slope and two sides";
  // Both start outside the half-unit range, so a ramp with no vertices at one end fails. The
  // smallest -y belongs to the highest front vertex, so 0.5 means that none of them rises above
  // the bottom.
  float lowFront = 1, highBack = -1;
  for (const auto& v : ramp.vertices) {
    if (v.position.z < 0) lowFront = std::min(lowFront, -v.position.y);
    if (v.position.z > 0) highBack = std::max(highBack, v.position.y);
  }
  EXPECT_FLOAT_EQ(lowFront, 0.5f) << "the near end lies on the bottom";
  EXPECT_FLOAT_EQ(highBack, 0.5f) << "the far end stands full height";
}

TEST(MeshData, HeightfieldTakesItsHeightsAndTiltsItsNormalsDownhill) {
  // Three by three points rising along x: 0, 1, 2 in every row.
  MeshData field = MeshData::Heightfield({0, 1, 2, 0, 1, 2, 0, 1, 2}, 3, 3);
  ASSERT_EQ(field.vertices.size(), 9u);
  // Three points a side make 2 x 2 cells, each of two triangles: 24 indices.
  EXPECT_EQ(field.indices.size(), 2u * 2 * 6);
  // Row 1, column 1 of three columns: 1 * 3 + 1 = 4.
  const auto& middle = field.vertices[4];
  EXPECT_FLOAT_EQ(middle.position.y, 1);
  EXPECT_FLOAT_EQ(middle.position.x, 0);
  // Slope 1 per half unit, so the normal leans back against x at 63 degrees.
  EXPECT_LT(middle.normal.x, 0);
  // A rise of 1 over 0.5 is a slope of 2, so the normal runs along (-2, 1, 0); the ratio holds
  // whatever its length.
  EXPECT_NEAR(middle.normal.x / middle.normal.y, -2, 1e-5);
  EXPECT_NEAR(middle.normal.z, 0, 1e-6);
  for (size_t i = 0; i < field.indices.size(); i += 3) {
    const auto& a = field.vertices[field.indices[i]];
    const auto& b = field.vertices[field.indices[i + 1]];
    const auto& c = field.vertices[field.indices[i + 2]];
    EXPECT_GT(Vector3::Cross(b.position - a.position, c.position - a.position).y, 0)
        << "every triangle faces up";
  }
  MeshData padded = MeshData::Heightfield({}, 1, 0);
  EXPECT_EQ(padded.vertices.size(), 4u) << "too small a grid becomes 2 x 2, flat";
  for (const auto& v : MeshData::Terrain().vertices) {
    if (std::abs(v.position.x) == 0.5f || std::abs(v.position.z) == 0.5f) {
      EXPECT_NEAR(v.position.y, 0, 1e-6) << "the terrain meets the ground at its rim";
    }
  }
}

TEST(Matrix4, ACameraSeesWhatIsInFrontOfItInTheMiddleAndRightOnTheRight) {
  Quaternion turned = Quaternion::Euler(0, 90, 0);  // looking along +x
  // The right-hand matrix applies first: world to camera, then camera to screen.
  Matrix4 viewProj =
      Matrix4::Perspective(60, 16.0f / 9, 0.3f, 100) * Matrix4::View({0, 0, 0}, turned);
  Vector3 ahead = viewProj.TransformPoint({10, 0, 0});
  EXPECT_NEAR(ahead.x, 0, 1e-5);
  EXPECT_NEAR(ahead.y, 0, 1e-5);
  EXPECT_GT(ahead.z, -1);
  EXPECT_LT(ahead.z, 1);
  // The quarter turn that takes +z to +x takes the camera's right to -z, so this point is (10, 0,
  // -2).
  Vector3 right = viewProj.TransformPoint(Vector3{10, 0, 0} + turned * Vector3{2, 0, 0});
  EXPECT_GT(right.x, 0) << "the camera's right shows on the right of the screen";
  Vector3 above = viewProj.TransformPoint({10, 2, 0});
  EXPECT_GT(above.y, 0);
  Vector3 behind = viewProj.TransformPoint({-10, 0, 0});
  // Depth is divided by the distance ahead, which is negative here: about 1.07, against 0.95 for
  // the point 10 units in front.
  EXPECT_GT(behind.z, 1) << "behind the camera is clipped";
}

}  // namespace
}  // namespace gb
