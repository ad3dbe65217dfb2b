// Parts of the screen the game's UI must keep clear of, such as the ad banners on screen. The
// layer that covers them publishes this as a service; the UI's safe areas read it.
#pragma once

#include <vector>

#include "platform/ui/UiTypes.h"

namespace gb {

class ScreenCutouts {
 public:
  virtual ~ScreenCutouts() = default;
  /// The covered rectangles on a screen of this size, in screen pixels.
  virtual std::vector<Rect> Covered(Vector2 screen) const = 0;
};

}  // namespace gb
