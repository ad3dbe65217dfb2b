// A horizontal bar control with a value between minValue and maxValue (a loading bar, a
// volume slider).
#pragma once

#include <algorithm>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class Slider : public Component {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool interactable = false;  // a loading bar only shows; a settings slider is dragged

  float value() const { return value_; }
  void setValue(float v) { value_ = std::clamp(v, minValue, maxValue); }
  /// Where the value sits between min and max, 0 to 1.
  float normalizedValue() const {
    return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f;
  }

  static void Bind(ClassBinder<Slider>& b) {
    b.field("minValue", &Slider::minValue);
    b.field("maxValue", &Slider::maxValue);
    b.field("value", &Slider::value_);
    b.field("interactable", &Slider::interactable);
  }

 private:
  float value_ = 0;
};

}  // namespace gb
