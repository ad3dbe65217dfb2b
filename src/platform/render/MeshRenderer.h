// Draws one of the code-made meshes ("box", "plane", "cylinder") at its object's transform,
// in one colour ("_Color" of its material).
#pragma once

#include <string>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/ui/UiTypes.h"

namespace gb {

class MeshRenderer : public Component {
 public:
  std::string mesh = "box";
  Color color{0.8f, 0.8f, 0.8f, 1};

  static void Bind(ClassBinder<MeshRenderer>& b) {
    b.field("mesh", &MeshRenderer::mesh);
    b.field("color", &MeshRenderer::color);
  }
};

}  // namespace gb
