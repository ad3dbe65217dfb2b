// Parts of the screen the game's UI must keep clear of, such as the ad banners on screen. The
// layer that covers them publishes this as a service; the UI's safe areas read it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/UiTypes.h"

namespace gb {

class ScreenCutouts {
 public:
  virtual ~ScreenCutouts() = default;
  /// The covered rectangles on a screen of this size, in screen pixels.
  virtual std::vector<Rect> Covered(Vector2 screen) const = 0;
  /// Where the named slot would cover the screen while it holds content that is hidden now, so
  /// a screen that will show it moments later is laid out around it from its first frame and
  /// does not jump under the player's finger. Empty while the slot holds nothing or is shown
  /// (then it is in Covered).
  virtual std::vector<Rect> Reserved(Vector2 screen, std::string_view slot) const = 0;
  /// The names of this layer's slots.
  virtual std::vector<std::string> Slots() const = 0;
};

}  // namespace gb
