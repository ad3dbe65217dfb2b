// Keeps the children of a UI object clear of the screen's cutouts (the ad banners), as phone
// games lay their screens out around the banner slots: the object itself still fills its place
// (a panel's backdrop reaches under the banner), its children are laid out inside the largest
// part of it that no cutout covers. When the contents (contentSize, in reference pixels) do not
// fit that part at the canvas's scale, the children are scaled down to fit, so a panel sits
// beside a large banner rather than under it.
#pragma once

#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/ui/UiTypes.h"

namespace gb {

class SafeArea : public Component {
 public:
  /// What the contents need, in reference pixels; zero on an axis never scales for it.
  Vector2 contentSize{0, 0};

  /// The strip of `parent` beside, above or below every rectangle of `covered` that overlaps
  /// it where contents of `contentSize` fit largest (the largest strip, for contents of no
  /// size); `parent` itself when none overlaps.
  static Rect Free(const Rect& parent, const std::vector<Rect>& covered, Vector2 contentSize = {});
  /// The scale for contents of `contentSize` inside `free`: `scale`, or less where they would
  /// not fit.
  static float FitScale(Vector2 contentSize, const Rect& free, float scale);

  /// This frame's covered rectangles from the game's cutouts service; none without one.
  std::vector<Rect> Covered(Vector2 screen) const;

  static void Bind(ClassBinder<SafeArea>& b) { b.field("contentSize", &SafeArea::contentSize); }
};

}  // namespace gb
