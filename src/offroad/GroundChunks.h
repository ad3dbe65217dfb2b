// The shown ground of a course cut into square chunks, each centred on its own origin, so the
// renderer can skip the chunks a view cannot see (behind the camera, beyond the fog, outside the
// mini-map) instead of sending the whole ground to the rasteriser for every view.
#pragma once

#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/MeshData.h"

namespace gb {

struct GroundChunk {
  Vector3 centre;  ///< where the chunk's origin sits in the ground's own space
  MeshData mesh;   ///< vertices relative to `centre`; normals and texture coordinates as cut
};

/// Cuts `ground`, a grid of `columns` × `rows` points laid out row by row (as MeshData::Ground
/// makes it), into chunks of at most `cells` × `cells` cells. Neighbouring chunks share their
/// edge points, so no seam opens and the lighting runs on across them.
std::vector<GroundChunk> CutGround(const MeshData& ground, int columns, int rows, int cells);

}  // namespace gb
