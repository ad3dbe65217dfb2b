// The eye the 3D view is drawn from: the first active camera of the scene renders to the
// screen; without one, the screen shows the background colour only.
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/ui/UiTypes.h"

namespace gb {

class Camera : public Component {
 public:
  float fieldOfView = 60;  ///< vertical, in degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.52f, 0.71f, 0.90f, 1};  ///< the sky at the horizon
  Color skyTopColor{0.22f, 0.45f, 0.78f, 1};

  static void Bind(ClassBinder<Camera>& b) {
    b.field("fieldOfView", &Camera::fieldOfView);
    b.field("nearClipPlane", &Camera::nearClipPlane);
    b.field("farClipPlane", &Camera::farClipPlane);
    b.field("backgroundColor", &Camera::backgroundColor);
    b.field("skyTopColor", &Camera::skyTopColor);
  }
};

}  // namespace gb
