/*
 * Splits one grid mesh into smaller meshes that together show the same surface. CutGround walks
 * the grid in steps of `cells`, finds each block's bounds, copies its points relative to the
 * block's centre and rebuilds its triangles with local indices.
 */
#include "offroad/GroundChunks.h"

#include <algorithm>
#include <cassert>

namespace gb {

std::vector<GroundChunk> CutGround(const MeshData& ground, int columns, int rows, int cells) {
  assert(columns >= 2 && rows >= 2 && cells >= 1 && "a ground has at least one cell");
  assert(ground.vertices.size() == static_cast<size_t>(columns) * static_cast<size_t>(rows) &&
         "the ground is a grid of columns x rows points");
  std::vector<GroundChunk> chunks;
  for (int j0 = 0; j0 + 1 < rows; j0 += cells)
    for (int i0 = 0; i0 + 1 < columns; i0 += cells) {
      // The last block in a row or column may be smaller. Five columns cut by 3 give points 0 to 3
      // and then 3 to 4; point 3 is in both.
      int i1 = std::min(i0 + cells, columns - 1), j1 = std::min(j0 + cells, rows - 1);
      auto point = [&](int i, int j) {
        return ground.vertices[static_cast<size_t>(j) * static_cast<size_t>(columns) +
                               static_cast<size_t>(i)];
      };
      float low = point(i0, j0).position.y, high = low;
      for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
          low = std::min(low, point(i, j).position.y);
          high = std::max(high, point(i, j).position.y);
        }
      Vector3 a = point(i0, j0).position, b = point(i1, j1).position;
      GroundChunk chunk;
      // The height centre is midway between lowest and highest point, so the mesh reaches equally
      // far up and down from its origin.
      chunk.centre = {(a.x + b.x) * 0.5f, (low + high) * 0.5f, (a.z + b.z) * 0.5f};
      int width = i1 - i0 + 1;
      for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
          MeshData::Vertex v = point(i, j);
          v.position -= chunk.centre;
          chunk.mesh.vertices.push_back(v);
        }
      // The same two triangles per cell, in the same winding, as the whole ground has.
      for (int j = 0; j + j0 < j1; ++j)
        for (int i = 0; i + i0 < i1; ++i) {
          // Indices count within the chunk, whose rows are `width` points long, not `columns`.
          auto at = [&](int x, int z) { return static_cast<uint32_t>(z * width + x); };
          for (uint32_t k :
               {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i + 1, j)})
            chunk.mesh.indices.push_back(k);
        }
      chunks.push_back(std::move(chunk));
    }
  return chunks;
}

}  // namespace gb
