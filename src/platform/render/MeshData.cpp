/*
 * Generates the built-in meshes vertex by vertex and resolves mesh names to them. Boxes, the plane
 * and the wedge go through AddQuad and AddTriangle, which take an intended normal and correct the
 * winding to match, while Cylinder and Heightfield write their indices already in outward order.
 * Ground stretches a Heightfield and Terrain feeds one with computed heights. Named asks the
 * MeshCatalogue before the built-in shapes, and IsKnownName follows the same order, so the two
 * have to be kept in step.
 */
#include "platform/render/MeshData.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/MeshCatalogue.h"

namespace gb {
namespace {

using Vertex = MeshData::Vertex;

/// Adds a triangle, turning it round when its corners were listed clockwise as seen from
/// `normal`: the chamfers and wedge sides are easier to list by position than by winding.
void AddTriangle(MeshData& mesh, Vertex a, Vertex b, Vertex c, Vector3 normal) {
  auto base = static_cast<uint32_t>(mesh.vertices.size());
  if (Vector3::Dot(Vector3::Cross(b.position - a.position, c.position - a.position), normal) < 0)
    std::swap(b, c);
  for (const Vertex& v : {a, b, c}) mesh.vertices.push_back(v);
  for (uint32_t i : {0u, 1u, 2u}) mesh.indices.push_back(base + i);
}

/// Four corners in order round the quad; texture corners (0,0), (0,1), (1,1), (1,0).
void AddQuad(MeshData& mesh, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
  auto base = static_cast<uint32_t>(mesh.vertices.size());
  // Only a, b and c are tested, so the four corners must lie in one plane. Flipping reorders
  // indices alone, which leaves each corner with its texture coordinate.
  bool flip = Vector3::Dot(Vector3::Cross(b - a, c - a), normal) < 0;
  mesh.vertices.push_back({a, normal, 0, 0});
  mesh.vertices.push_back({b, normal, 0, 1});
  mesh.vertices.push_back({c, normal, 1, 1});
  mesh.vertices.push_back({d, normal, 1, 0});
  if (flip)
    for (uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) mesh.indices.push_back(base + i);
  else
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}

float& Axis(Vector3& v, int k) { return k == 0 ? v.x : k == 1 ? v.y : v.z; }

Vector3 Along(int k, float value) {
  Vector3 v;
  Axis(v, k) = value;
  return v;
}

}  // namespace

MeshData MeshData::Box() { return BevelledBox(0); }

MeshData MeshData::BevelledBox(float bevel) {
  MeshData mesh;
  // in is how far a face reaches from its centre: the default bevel of 0.08 gives 0.42. A bevel
  // above 0.5 is clamped, as in would turn negative and fold the faces over.
  const float h = 0.5f, b = std::clamp(bevel, 0.0f, 0.5f), in = h - b;
  // Faces, inset by the bevel: for each axis and side, a square in the other two axes.
  for (int k = 0; k < 3; ++k)
    for (float s : {1.0f, -1.0f}) {
      int k1 = (k + 1) % 3, k2 = (k + 2) % 3;
      Vector3 n = Along(k, s), centre = Along(k, s * h);
      auto at = [&](float p, float q) { return centre + Along(k1, p * in) + Along(k2, q * in); };
      AddQuad(mesh, at(-1, -1), at(-1, 1), at(1, 1), at(1, -1), n);
    }
  // Without a bevel the faces already meet, and the strips and corners below would have no area.
  if (b <= 0) return mesh;
  // Edges: a strip between two faces, facing half way between them.
  for (int k1 = 0; k1 < 3; ++k1)
    for (int k2 = k1 + 1; k2 < 3; ++k2) {
      // The axis the edge runs along; the three indices sum to 3, so 0 and 2 leave 1.
      int k3 = 3 - k1 - k2;
      for (float s1 : {1.0f, -1.0f})
        for (float s2 : {1.0f, -1.0f}) {
          Vector3 n = (Along(k1, s1) + Along(k2, s2)).normalized();
          // p1 lies on the k1 face's rim and p2 on the k2 face's. For the +x +y edge at bevel 0.08
          // they are (0.5, 0.42) and (0.42, 0.5), so the strip joins the faces without a gap.
          Vector3 p1 = Along(k1, s1 * h) + Along(k2, s2 * in);
          Vector3 p2 = Along(k1, s1 * in) + Along(k2, s2 * h);
          AddQuad(mesh, p1 + Along(k3, -in), p1 + Along(k3, in), p2 + Along(k3, in),
                  p2 + Along(k3, -in), n);
        }
    }
  // Corners: one triangle each, facing diagonally out.
  for (float sx : {1.0f, -1.0f})
    for (float sy : {1.0f, -1.0f})
      for (float sz : {1.0f, -1.0f}) {
        Vector3 n = Vector3{sx, sy, sz}.normalized();
        Vector3 inner{sx * in, sy * in, sz * in};
        // Each corner starts at the inner point and is pushed out along one axis, onto the
        // matching corner of that axis's face. Mirroring a sign reverses their turn, which
        // AddTriangle puts right.
        Vertex a{inner, n}, c{inner, n}, d{inner, n};
        a.position.x = sx * h;
        c.position.y = sy * h;
        d.position.z = sz * h;
        AddTriangle(mesh, a, c, d, n);
      }
  return mesh;
}

MeshData MeshData::Plane() {
  MeshData mesh;
  AddQuad(mesh, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
  return mesh;
}

MeshData MeshData::Cylinder(int segments) {
  if (segments < 3) segments = 3;
  MeshData mesh;
  const float r = 0.5f, h = 0.5f;
  auto at = [&](int i) {
    float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
    return Vector3{std::sin(a), 0, std::cos(a)};
  };
  for (int i = 0; i < segments; ++i) {
    // The last segment asks for at(segments), a full turn, which closes the ring while u1 reaches
    // 1 instead of wrapping to 0.
    Vector3 d0 = at(i), d1 = at(i + 1);
    Vector3 p0 = d0 * r, p1 = d1 * r;
    float u0 = static_cast<float>(i) / static_cast<float>(segments),
          u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
    // Side: smooth normals, so the quad's corners take the radial directions.
    auto base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({{p0.x, -h, p0.z}, d0, u0, 0});
    mesh.vertices.push_back({{p0.x, h, p0.z}, d0, u0, 1});
    mesh.vertices.push_back({{p1.x, h, p1.z}, d1, u1, 1});
    mesh.vertices.push_back({{p1.x, -h, p1.z}, d1, u1, 0});
    // These indices are wound outward for a ring that turns from +z towards +x; reversing the
    // direction in at would turn the sides and caps inside out.
    for (uint32_t k : {0u, 2u, 1u, 0u, 3u, 2u}) mesh.indices.push_back(base + k);
    // Caps, mapped from above.
    auto cap = [](Vector3 p, float y, Vector3 n) {
      return Vertex{{p.x, y, p.z}, n, p.x + 0.5f, p.z + 0.5f};
    };
    // The caps get vertices of their own because their normals differ from the side's, which keeps
    // the rim a hard edge.
    base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back(cap({}, h, {0, 1, 0}));
    mesh.vertices.push_back(cap(p0, h, {0, 1, 0}));
    mesh.vertices.push_back(cap(p1, h, {0, 1, 0}));
    mesh.vertices.push_back(cap({}, -h, {0, -1, 0}));
    mesh.vertices.push_back(cap(p1, -h, {0, -1, 0}));
    mesh.vertices.push_back(cap(p0, -h, {0, -1, 0}));
    for (uint32_t k : {0u, 1u, 2u, 3u, 4u, 5u}) mesh.indices.push_back(base + k);
  }
  return mesh;
}

MeshData MeshData::Ramp() {
  MeshData mesh;
  const float h = 0.5f;
  AddQuad(mesh, {-h, -h, -h}, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {0, -1, 0});  // bottom
  AddQuad(mesh, {-h, -h, h}, {-h, h, h}, {h, h, h}, {h, -h, h}, {0, 0, 1});       // back
  AddQuad(mesh, {-h, -h, -h}, {-h, h, h}, {h, h, h}, {h, -h, -h},
          Vector3{0, 1, -1}.normalized());  // the slope, textured along its length
  for (float s : {1.0f, -1.0f}) {
    Vector3 n{s, 0, 0};
    AddTriangle(mesh, {{s * h, -h, -h}, n, 0, 0}, {{s * h, -h, h}, n, 1, 0},
                {{s * h, h, h}, n, 1, 1}, n);
  }
  return mesh;
}

MeshData MeshData::Heightfield(const std::vector<float>& heights, int columns, int rows) {
  // At least one cell each way keeps the divisors below from reaching 0.
  columns = std::max(columns, 2);
  rows = std::max(rows, 2);
  auto height = [&](int i, int j) {
    // Clamping lets the slope code ask for neighbours past the rim and get the rim point itself.
    i = std::clamp(i, 0, columns - 1);
    j = std::clamp(j, 0, rows - 1);
    auto k = static_cast<size_t>(j) * static_cast<size_t>(columns) + static_cast<size_t>(i);
    return k < heights.size() ? heights[k] : 0.0f;
  };
  float dx = 1.0f / static_cast<float>(columns - 1), dz = 1.0f / static_cast<float>(rows - 1);
  MeshData mesh;
  mesh.vertices.reserve(static_cast<size_t>(columns) * static_cast<size_t>(rows));
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i) {
      // The slope from the neighbours on each side (one-sided at the rim).
      float sx = (height(i + 1, j) - height(i - 1, j)) /
                 (dx * static_cast<float>(std::min(i + 1, columns - 1) - std::max(i - 1, 0)));
      // Divides by the true distance between the samples: with 3 rows of heights 0, 1, 4, dz is
      // 0.5, so the middle slope is 4 / 1 = 4 and the first is 1 / 0.5 = 2.
      float sz = (height(i, j + 1) - height(i, j - 1)) /
                 (dz * static_cast<float>(std::min(j + 1, rows - 1) - std::max(j - 1, 0)));
      float u = static_cast<float>(i) * dx, v = static_cast<float>(j) * dz;
      mesh.vertices.push_back(
          {{u - 0.5f, height(i, j), v - 0.5f}, Vector3{-sx, 1, -sz}.normalized(), u, v});
    }
  // Grid points counted along x within a row; each cell is two triangles facing up.
  for (int j = 0; j + 1 < rows; ++j)
    for (int i = 0; i + 1 < columns; ++i) {
      auto at = [&](int a, int b) { return static_cast<uint32_t>(b * columns + a); };
      for (uint32_t k :
           {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i + 1, j)})
        mesh.indices.push_back(k);
    }
  return mesh;
}

MeshData MeshData::Ground(const std::vector<float>& heights, int columns, int rows, float sizeX,
                          float sizeZ) {
  MeshData mesh = Heightfield(heights, columns, rows);
  for (Vertex& v : mesh.vertices) {
    // Heights are kept as given; only the ground plan is stretched. A unit slope of 1 over a sizeX
    // of 10 becomes 0.1, hence the division of the normal's x. Both sizes must be above 0.
    v.position = {(v.position.x + 0.5f) * sizeX, v.position.y, (v.position.z + 0.5f) * sizeZ};
    // The unit grid's slopes are per unit of u and v; spread over metres they flatten.
    v.normal = Vector3{v.normal.x / sizeX, v.normal.y, v.normal.z / sizeZ}.normalized();
  }
  return mesh;
}

MeshData MeshData::Terrain() {
  constexpr int kPoints = 33;
  std::vector<float> heights;
  heights.reserve(kPoints * kPoints);
  for (int j = 0; j < kPoints; ++j)
    for (int i = 0; i < kPoints; ++i) {
      float x = static_cast<float>(i) / (kPoints - 1), z = static_cast<float>(j) / (kPoints - 1);
      // A few soft hills, faded to nothing at the rim.
      float rim = std::sin(std::numbers::pi_v<float> * x) * std::sin(std::numbers::pi_v<float> * z);
      float hills = 0.5f + 0.3f * std::sin(7.0f * x + 1.3f) * std::cos(5.0f * z + 0.4f) +
                    0.2f * std::sin(13.0f * x * z + 2.0f);
      heights.push_back(0.5f * rim * std::clamp(hills, 0.0f, 1.0f));
    }
  return Heightfield(heights, kPoints, kPoints);
}

bool MeshData::IsKnownName(std::string_view name) {
  if (MeshCatalogue::Find(name)) return true;
  for (std::string_view known : {"box", "bevelledBox", "plane", "cylinder", "ramp", "terrain"})
    if (name == known) return true;
  return false;
}

MeshData MeshData::Named(std::string_view name, int cylinderSegments) {
  // Returns a copy, so the caller's mesh outlives a later KeepOnly. A provided mesh also wins over
  // a built-in one of the same name.
  if (const MeshData* made = MeshCatalogue::Find(name)) return *made;
  if (name == "plane") return Plane();
  if (name == "cylinder") return Cylinder(cylinderSegments);
  if (name == "bevelledBox") return BevelledBox();
  if (name == "ramp") return Ramp();
  if (name == "terrain") return Terrain();
  // "box" has no branch of its own: it and unknown names both end here.
  return Box();
}

}  // namespace gb
