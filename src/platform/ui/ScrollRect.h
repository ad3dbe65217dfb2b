// A scroll view: a window onto a larger content rectangle that the player drags; the game moves
// the content by its anchored position (for example to bring a list entry into view). A named
// scroll bar follows where the content stands and, when moved (dragged or stepped), moves the
// content: horizontal 0 shows the content's left edge, vertical 0 its bottom edge.
#pragma once

#include <optional>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

namespace gb {

class ScrollRect : public Component {
 public:
  Ref<RectTransform> content;
  bool horizontal = true;
  bool vertical = false;
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;

  /// Brings the scroll bars and the content together on the UI screen `screen`: a bar moved
  /// since the last call moves the content, otherwise the bar takes the content's position;
  /// each bar's handle shows the share of the content in view. Runs every LateUpdate on the
  /// screen the GUI draws on.
  void SyncScrollbars(Vector2 screen);

  void LateUpdate() override;

  static void Bind(ClassBinder<ScrollRect>& b) {
    b.field("content", &ScrollRect::content);
    b.field("horizontal", &ScrollRect::horizontal);
    b.field("vertical", &ScrollRect::vertical);
    b.field("horizontalScrollbar", &ScrollRect::horizontalScrollbar);
    b.field("verticalScrollbar", &ScrollRect::verticalScrollbar);
  }

 private:
  void SyncAxis(Scrollbar& bar, bool verticalAxis, std::optional<float>& written, Vector2 screen);

  // The bar values this view last wrote; a bar that differs was moved by someone else.
  std::optional<float> writtenHorizontal_, writtenVertical_;
};

}  // namespace gb
