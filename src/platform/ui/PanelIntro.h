// Brings a panel in each time it is shown: it fades up from clear and what is on it rises the
// last `slide` reference pixels into place (its own backdrop fades where it is) over `seconds`,
// eased out, on the unscaled clock, so a paused
// screen still animates and a scripted run draws the same frames every time. Only the picture
// moves: the panel takes pointers at its final place from its first frame, so a tap the
// instant it opens lands on the control the player sees arriving there.
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/ui/UiTypes.h"

namespace gb {

class PanelIntro : public Component {
 public:
  float seconds = 0.2f;
  Vector2 slide{0, 28};  ///< where it starts from, in reference pixels (+y lower down)

  void OnEnable() override;
  /// 0 as it is shown to 1 once settled, eased out (fast at first, gentle at the end).
  float Progress() const;
  /// The offset from its place to draw at now, in reference pixels.
  Vector2 Offset() const;

  static void Bind(ClassBinder<PanelIntro>& b) {
    b.field("seconds", &PanelIntro::seconds);
    b.field("slide", &PanelIntro::slide);
  }

 private:
  double shownAt_ = 0;
};

}  // namespace gb
