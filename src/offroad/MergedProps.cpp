/*
 * Bakes each part's size, rotation and position into its vertices and appends them to one mesh, in
 * list order.
 */
#include "offroad/MergedProps.h"

namespace gb {

MeshData MergeShapes(const std::vector<ShapePart>& parts, int cylinderSegments) {
  MeshData merged;
  for (const ShapePart& part : parts) {
    MeshData shape = MeshData::Named(part.mesh, cylinderSegments);
    auto base = static_cast<uint32_t>(merged.vertices.size());
    // A size of 0 gives factor 0 instead of a division by zero.
    auto inverse = [](float s) { return s != 0 ? 1 / s : 0.0f; };
    Vector3 normalScale{inverse(part.size.x), inverse(part.size.y), inverse(part.size.z)};
    for (MeshData::Vertex v : shape.vertices) {
      v.position = part.at + part.rotation * Vector3::Scale(v.position, part.size);
      // Normals take the inverse scale, so a flattened box keeps square edges lit right.
      v.normal = (part.rotation * Vector3::Scale(v.normal, normalScale)).normalized();
      merged.vertices.push_back(v);
    }
    // Each shape numbers its vertices from 0, so its indices shift by the count already merged.
    for (uint32_t k : shape.indices) merged.indices.push_back(base + k);
  }
  return merged;
}

}  // namespace gb
