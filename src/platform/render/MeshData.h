// Meshes made in code: position, normal and texture coordinate per vertex, triangles by index,
// each wound so that cross(b - a, c - a) points along its outward normal (one rule for every
// mesh, so culling can rely on it).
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
    float u = 0, v = 0;  ///< texture coordinate; 0..1 across a face, tiled by the material
  };
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;

  /// A cube of side 1 centred on the origin.
  static MeshData Box();
  /// The cube with its edges and corners cut off at `bevel` (0 to 0.5) from each face: the
  /// chamfers catch the light, so stacked props stop reading as one flat slab.
  static MeshData BevelledBox(float bevel = 0.08f);
  /// A square of side 1 in the x-z plane, facing up.
  static MeshData Plane();
  /// A cylinder of diameter 1 and height 1 along y, centred on the origin.
  static MeshData Cylinder(int segments);
  /// A wedge in the unit cube: flat bottom, sloping up from the near bottom edge (z = -0.5) to
  /// the far top edge (z = 0.5), with an upright back and two triangular sides.
  static MeshData Ramp();
  /// A ground of side 1 in the x-z plane whose height at grid point (i, j) is
  /// heights[j * columns + i] (i along x, j along z); smooth normals. Needs at least 2 × 2
  /// points; a shorter list is padded with 0.
  static MeshData Heightfield(const std::vector<float>& heights, int columns, int rows);
  /// A ground measured in metres: the grid of `heights` (as Heightfield) spread from (0, 0) to
  /// (sizeX, sizeZ), normals from the true slopes; the layout of a TerrainCollider's samples, so
  /// one list of heights gives the shown ground and the driven one. Texture coordinates run 0..1
  /// across the whole ground.
  static MeshData Ground(const std::vector<float>& heights, int columns, int rows, float sizeX,
                         float sizeZ);
  /// The built-in rolling terrain (heights 0 to 0.5, flat at its rim so it meets the ground).
  static MeshData Terrain();
  /// "box", "bevelledBox", "plane", "cylinder", "ramp", "terrain" or a mesh offered to the
  /// MeshCatalogue; an unknown name gives the box, so a typo still shows.
  static MeshData Named(std::string_view name, int cylinderSegments = 24);
  static bool IsKnownName(std::string_view name);
};

}  // namespace gb
