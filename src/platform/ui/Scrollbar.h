// A scroll bar: a handle that takes `size` of the track and sits at `value` (0 to 1) along it,
// in one of four directions. A scroll view may name one to follow and drive its content; game
// code may step it (a pair of arrow buttons). Dragging the handle moves the value; a press on
// the track off the handle brings the handle's middle under the pointer first.
#pragma once

#include <array>
#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/BoundCall.h"
#include "platform/engine/Component.h"
#include "platform/ui/UiTypes.h"

namespace gb {

/// Where value 0 lies: LeftToRight puts it at the left end, BottomToTop at the bottom.
enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<ScrollbarDirection> {
  static constexpr std::array names{"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
};

class Scrollbar : public Component {
 public:
  ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
  bool interactable = true;
  /// 0 or 1: any value; 2 or more: the value snaps to that many evenly spaced positions.
  int numberOfSteps = 0;
  /// Fired, in order, each time the value changes.
  std::vector<BoundCall> onValueChanged;

  float value() const { return value_; }
  /// Clamps to 0..1 and snaps to the steps; fires onValueChanged when the value changed.
  void setValue(float v);
  /// The share of the track the handle covers, 0 to 1.
  float size() const { return size_; }
  void setSize(float s);
  bool vertical() const {
    return direction == ScrollbarDirection::BottomToTop ||
           direction == ScrollbarDirection::TopToBottom;
  }

  /// The handle's rectangle inside the bar's rectangle `bar`.
  Rect HandleRect(const Rect& bar) const;
  /// A pointer went down at `point` on the bar laid out at `bar`: grabs the handle where it was
  /// touched, or, off the handle, by its middle, which moves it there.
  void BeginDrag(Vector2 point, const Rect& bar);
  /// The pointer holding the handle moved to `point`: the handle follows it along the track.
  void Drag(Vector2 point, const Rect& bar);

  void Awake() override;

  static void Bind(ClassBinder<Scrollbar>& b) {
    b.field("value", &Scrollbar::value_);
    b.field("size", &Scrollbar::size_);
    b.field("direction", &Scrollbar::direction);
    b.field("interactable", &Scrollbar::interactable);
    b.field("numberOfSteps", &Scrollbar::numberOfSteps);
    b.field("onValueChanged", &Scrollbar::onValueChanged);
  }

 private:
  float Snapped(float v) const;
  /// How far along the track, 0 to 1, the handle's start lies for `v` (reversed directions
  /// count from the other end).
  float Along(float v) const;

  float value_ = 0;
  float size_ = 0.2f;
  float grab_ = 0;  ///< screen pixels from the handle's leading edge to the pointer holding it
};

}  // namespace gb
