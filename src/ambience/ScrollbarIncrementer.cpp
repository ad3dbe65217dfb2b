#include "ambience/ScrollbarIncrementer.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace gb {

bool ScrollbarIncrementer::HasTarget() const {
  if (Target) return true;
  log::error(gameObject().name + ": " + kNoTarget);
  return false;
}

void ScrollbarIncrementer::Increment() {
  if (HasTarget()) Target->setValue(std::clamp(Target->value() + Step, 0.0f, 1.0f));
}

void ScrollbarIncrementer::Decrement() {
  if (HasTarget()) Target->setValue(std::clamp(Target->value() - Step, 0.0f, 1.0f));
}

void ScrollbarIncrementer::LateUpdate() {
  if (!Target) return;
  // The value is a float held against double limits: a float 0.4 (0.4000000059...) is above
  // 0.4, a float 0.8 above 0.8 and a float 0.7 (0.6999999881...) below 0.7.
  double v = Target->value();
  if (DecrementBtn) {
    if (v > 0.4)
      DecrementBtn->SetActive(true);
    else if (v == 0)
      DecrementBtn->SetActive(false);
  }
  if (IncrementBtn) {
    if (v > 0.8)
      IncrementBtn->SetActive(false);
    else if (v < 0.7)
      IncrementBtn->SetActive(true);
  }
}

}  // namespace gb
