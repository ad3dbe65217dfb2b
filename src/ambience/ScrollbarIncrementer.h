// A pair of arrow buttons beside a scroll bar (the level lists): each press steps the bar's value
// by Step, and after every frame's updates each button hides when it has little left to do —
// the decrement button from the very top of the list until the value passes 0.4, the increment
// button once it passes 0.8 until it comes back below 0.7. The bands between keep a button as it
// was, so it does not flicker while the list is dragged.
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Scrollbar.h"

namespace gb {

class ScrollbarIncrementer : public Component {
 public:
  static constexpr const char* kNoTarget = "Setup ScrollbarIncrementer first!";

  Ref<Scrollbar> Target;
  float Step = 0.1f;
  Ref<GameObject> IncrementBtn;
  Ref<GameObject> DecrementBtn;

  void Increment();
  void Decrement();
  void LateUpdate() override;

  static void Bind(ClassBinder<ScrollbarIncrementer>& b) {
    b.field("Target", &ScrollbarIncrementer::Target);
    b.field("Step", &ScrollbarIncrementer::Step);
    b.field("IncrementBtn", &ScrollbarIncrementer::IncrementBtn);
    b.field("DecrementBtn", &ScrollbarIncrementer::DecrementBtn);
    b.op("Increment", &ScrollbarIncrementer::Increment);
    b.op("Decrement", &ScrollbarIncrementer::Decrement);
  }

 private:
  /// False, with the error logged, when there is no Target to step.
  bool HasTarget() const;
};

}  // namespace gb
