// A glow around a small bright light (brake lights, beacons): a screen-facing sprite at its
// object's position, as wide as `size` × `brightness` metres. It is not drawn while its object
// is hidden, when the point is behind the camera or off the screen, or at brightness 0; what
// stands between it and the camera hides it through the depth test when it is drawn.
#pragma once

#include <optional>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/UiTypes.h"

namespace gb {

struct CameraView;

class LensFlare : public Component {
 public:
  float brightness = 1;
  Color color{1, 1, 1, 1};
  float size = 1;  ///< m across at brightness 1

  /// The sprite's width in metres.
  float drawnSize() const { return size * brightness; }
  /// Where on the screen (normalised device position, z the depth) the glow is drawn from
  /// this view; nothing when the rules above hide it.
  std::optional<Vector3> ScreenPosition(const CameraView& view) const;

  static void Bind(ClassBinder<LensFlare>& b) {
    b.field("brightness", &LensFlare::brightness);
    b.field("color", &LensFlare::color);
    b.field("size", &LensFlare::size);
  }
};

}  // namespace gb
