// The sun: a directional light shining along its object's forward axis.
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/ui/UiTypes.h"

namespace gb {

class Light : public Component {
 public:
  Color color{1, 0.96f, 0.88f, 1};
  float intensity = 1;
  Color ambientColor{0.35f, 0.38f, 0.45f, 1};  ///< what the shaded sides still get from the sky

  static void Bind(ClassBinder<Light>& b) {
    b.field("color", &Light::color);
    b.field("intensity", &Light::intensity);
    b.field("ambientColor", &Light::ambientColor);
  }
};

}  // namespace gb
