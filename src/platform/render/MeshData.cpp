#include "platform/render/MeshData.h"

#include <cmath>
#include <numbers>

namespace gb {
namespace {

void AddQuad(MeshData& mesh, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
  auto base = static_cast<uint32_t>(mesh.vertices.size());
  for (Vector3 p : {a, b, c, d}) mesh.vertices.push_back({p, normal});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}

}  // namespace

MeshData MeshData::Box() {
  MeshData mesh;
  const float h = 0.5f;
  // Each face: four corners counter-clockwise seen from outside.
  AddQuad(mesh, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
  AddQuad(mesh, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
  AddQuad(mesh, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
  AddQuad(mesh, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
  AddQuad(mesh, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
  AddQuad(mesh, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
  return mesh;
}

MeshData MeshData::Plane() {
  MeshData mesh;
  AddQuad(mesh, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
  return mesh;
}

MeshData MeshData::Grid(int cells) {
  if (cells < 1) cells = 1;
  MeshData mesh;
  float step = 1.0f / static_cast<float>(cells);
  for (int i = 0; i < cells; ++i)
    for (int j = 0; j < cells; ++j) {
      float x0 = -0.5f + step * static_cast<float>(i), z0 = -0.5f + step * static_cast<float>(j);
      AddQuad(mesh, {x0, 0, z0}, {x0, 0, z0 + step}, {x0 + step, 0, z0 + step}, {x0 + step, 0, z0},
              {0, 1, 0});
    }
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
    Vector3 d0 = at(i), d1 = at(i + 1);
    Vector3 p0 = d0 * r, p1 = d1 * r;
    // Side: smooth normals, so the quad's corners take the radial directions.
    auto base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({{p0.x, -h, p0.z}, d0});
    mesh.vertices.push_back({{p0.x, h, p0.z}, d0});
    mesh.vertices.push_back({{p1.x, h, p1.z}, d1});
    mesh.vertices.push_back({{p1.x, -h, p1.z}, d1});
    for (uint32_t k : {0u, 2u, 1u, 0u, 3u, 2u}) mesh.indices.push_back(base + k);
    // Caps.
    base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({{0, h, 0}, {0, 1, 0}});
    mesh.vertices.push_back({{p0.x, h, p0.z}, {0, 1, 0}});
    mesh.vertices.push_back({{p1.x, h, p1.z}, {0, 1, 0}});
    mesh.vertices.push_back({{0, -h, 0}, {0, -1, 0}});
    mesh.vertices.push_back({{p1.x, -h, p1.z}, {0, -1, 0}});
    mesh.vertices.push_back({{p0.x, -h, p0.z}, {0, -1, 0}});
    for (uint32_t k : {0u, 1u, 2u, 3u, 4u, 5u}) mesh.indices.push_back(base + k);
  }
  return mesh;
}

bool MeshData::IsKnownName(std::string_view name) {
  return name == "box" || name == "plane" || name == "cylinder";
}

MeshData MeshData::Named(std::string_view name, int cylinderSegments) {
  if (name == "plane") return Plane();
  if (name == "cylinder") return Cylinder(cylinderSegments);
  return Box();
}

}  // namespace gb
