// Where a UI object sits inside its parent's rectangle: anchors (fractions of the parent, 0,0
// top left), a pivot (fraction of its own size) and an offset and size in reference pixels,
// which the canvas scales to the screen. A UI object without one fills its parent.
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/ui/UiTypes.h"

namespace gb {

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{};   ///< from the anchors' reference point to the pivot
  Vector2 sizeDelta{100, 100};  ///< size beyond the anchors' span (the whole size when they meet)
  /// Degrees clockwise the object and its children are drawn turned about their centre; layout
  /// and hits keep the upright rectangle.
  float rotation = 0;

  /// The screen rectangle inside `parent`, with reference pixels scaled by `scale`.
  Rect Place(const Rect& parent, float scale) const {
    float left = parent.x + anchorMin.x * parent.width,
          right = parent.x + anchorMax.x * parent.width;
    float top = parent.y + anchorMin.y * parent.height,
          bottom = parent.y + anchorMax.y * parent.height;
    float width = right - left + sizeDelta.x * scale, height = bottom - top + sizeDelta.y * scale;
    float pivotX = left + (right - left) * pivot.x + anchoredPosition.x * scale;
    float pivotY = top + (bottom - top) * pivot.y + anchoredPosition.y * scale;
    return {pivotX - pivot.x * width, pivotY - pivot.y * height, width, height};
  }

  static void Bind(ClassBinder<RectTransform>& b) {
    b.field("anchorMin", &RectTransform::anchorMin);
    b.field("anchorMax", &RectTransform::anchorMax);
    b.field("pivot", &RectTransform::pivot);
    b.field("anchoredPosition", &RectTransform::anchoredPosition);
    b.field("sizeDelta", &RectTransform::sizeDelta);
    b.field("rotation", &RectTransform::rotation);
  }
};

}  // namespace gb
