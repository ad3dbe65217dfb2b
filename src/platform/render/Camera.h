// An eye the 3D view is drawn from. The first active camera without a target texture renders
// to the screen (without one, the screen shows the background colour only); every active camera
// with a `targetTexture` name renders first into that render texture (targetWidth ×
// targetHeight pixels), which materials and RawImages then show by the same name.
#pragma once

#include <string>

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
  bool horizonHills = true;   ///< distant hills round the sky's horizon; off indoors
  std::string targetTexture;  ///< empty: the screen
  int targetWidth = 256, targetHeight = 256;
  /// A camera with a target texture redraws it every this many frames and the texture shows
  /// its last picture between: a small map view that follows slowly need not cost every frame.
  int renderInterval = 1;

  /// Declares the target texture, so scene data naming it checks out before the first frame.
  void Awake() override;

  static void Bind(ClassBinder<Camera>& b) {
    b.field("fieldOfView", &Camera::fieldOfView);
    b.field("nearClipPlane", &Camera::nearClipPlane);
    b.field("farClipPlane", &Camera::farClipPlane);
    b.field("backgroundColor", &Camera::backgroundColor);
    b.field("skyTopColor", &Camera::skyTopColor);
    b.field("horizonHills", &Camera::horizonHills);
    b.field("targetTexture", &Camera::targetTexture);
    b.field("targetWidth", &Camera::targetWidth);
    b.field("targetHeight", &Camera::targetHeight);
    b.field("renderInterval", &Camera::renderInterval);
  }
};

}  // namespace gb
