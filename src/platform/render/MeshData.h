// Meshes made in code: position and normal per vertex, triangles by index, each wound so that
// cross(b - a, c - a) points along its outward normal (one rule for every mesh, so culling can rely
// on it).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace gb {

struct MeshData {
  struct Vertex {
    Vector3 position;
    Vector3 normal;
  };
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;

  /// A cube of side 1 centred on the origin.
  static MeshData Box();
  /// A square of side 1 in the x-z plane, facing up.
  static MeshData Plane();
  /// The same square cut into cells × cells squares: large grounds drawn as one quad reach far
  /// past the screen and the near plane, which a software rasteriser handles slowly.
  static MeshData Grid(int cells);
  /// A cylinder of diameter 1 and height 1 along y, centred on the origin.
  static MeshData Cylinder(int segments);
  /// "box", "plane" or "cylinder"; an unknown name gives the box, so a typo still shows.
  static MeshData Named(std::string_view name, int cylinderSegments = 24);
  static bool IsKnownName(std::string_view name);
};

}  // namespace gb
