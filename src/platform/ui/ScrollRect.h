// A scroll view: a window onto a larger content rectangle that the player drags; the game moves
// the content by its anchored position (for example to bring a list entry into view).
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/ui/RectTransform.h"

namespace gb {

class ScrollRect : public Component {
 public:
  Ref<RectTransform> content;
  bool horizontal = true;
  bool vertical = false;

  static void Bind(ClassBinder<ScrollRect>& b) {
    b.field("content", &ScrollRect::content);
    b.field("horizontal", &ScrollRect::horizontal);
    b.field("vertical", &ScrollRect::vertical);
  }
};

}  // namespace gb
