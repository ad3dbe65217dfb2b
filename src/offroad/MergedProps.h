// Many small shapes of one colour on one prop (a fence's posts, a bridge's boards, the blocks of
// the finish banner) joined into one mesh: one draw instead of one per shape, which is what a
// software rasteriser pays for most with small props.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/MeshData.h"

namespace gb {

struct ShapePart {
  std::string_view mesh;  ///< a built-in unit mesh: "box", "cylinder", ...
  Vector3 at;             ///< centre in the prop's own space
  Vector3 size;
  Quaternion rotation{};
};

/// The parts placed, sized and turned in one mesh, in the prop's own space.
MeshData MergeShapes(const std::vector<ShapePart>& parts, int cylinderSegments);

}  // namespace gb
