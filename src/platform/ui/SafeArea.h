// Keeps the children of a UI object clear of the screen's cutouts (the ad banners), as phone
// games lay their screens out around the banner slots: the object itself still fills its place
// (a panel's backdrop reaches under the banner), its children are laid out inside the largest
// part of it that no cutout covers. When the contents (contentSize, in reference pixels) do not
// fit that part at the canvas's scale, the children are scaled down to fit, so a panel sits
// beside a large banner rather than under it. Slots named in `reserve` are kept clear while
// they hold content that is hidden, so a panel that a banner joins a moment after it opens
// (a result panel before its large banner) is laid out once and stays where the player saw it.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/ui/UiTypes.h"

namespace gb {

class SafeArea : public Component {
 public:
  /// What the contents need, in reference pixels; zero on an axis never scales for it.
  Vector2 contentSize{0, 0};
  /// Cutout slots (for the ads: "banner", "largebanner") kept clear even while hidden.
  std::vector<std::string> reserve;

  /// The strip of `parent` beside, above or below every rectangle of `covered` that overlaps
  /// it where contents of `contentSize` fit largest (the largest strip, for contents of no
  /// size); `parent` itself when none overlaps.
  static Rect Free(const Rect& parent, const std::vector<Rect>& covered, Vector2 contentSize = {});
  /// The scale for contents of `contentSize` inside `free`: `scale`, or less where they would
  /// not fit.
  static float FitScale(Vector2 contentSize, const Rect& free, float scale);

  /// This frame's covered and reserved rectangles from the game's cutouts service; none
  /// without one.
  std::vector<Rect> Covered(Vector2 screen) const;

  /// Reports a reserved slot that the cutouts service does not know.
  void Awake() override;

  static void Bind(ClassBinder<SafeArea>& b) {
    b.field("contentSize", &SafeArea::contentSize);
    b.field("reserve", &SafeArea::reserve);
  }
};

}  // namespace gb
