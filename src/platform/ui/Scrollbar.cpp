#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace gb {

void Scrollbar::Awake() {
  // Scene data writes the fields directly: bring them into range once, without firing.
  size_ = std::clamp(size_, 0.0f, 1.0f);
  value_ = Snapped(value_);
}

float Scrollbar::Snapped(float v) const {
  v = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
  if (numberOfSteps >= 2) {
    float last = static_cast<float>(numberOfSteps - 1);
    v = std::round(v * last) / last;
  }
  return v;
}

void Scrollbar::setValue(float v) {
  float next = Snapped(v);
  if (next == value_) return;
  value_ = next;
  for (const BoundCall& call : onValueChanged) call.Invoke();
}

void Scrollbar::setSize(float s) { size_ = std::isfinite(s) ? std::clamp(s, 0.0f, 1.0f) : 1.0f; }

float Scrollbar::Along(float v) const {
  // Screen y grows downwards, so a bar that fills from the bottom counts from the far end.
  bool reversed =
      direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::BottomToTop;
  return reversed ? 1 - v : v;
}

Rect Scrollbar::HandleRect(const Rect& bar) const {
  float track = vertical() ? bar.height : bar.width;
  float length = track * size_;
  float start = (track - length) * Along(value_);
  if (vertical()) return {bar.x, bar.y + start, bar.width, length};
  return {bar.x + start, bar.y, length, bar.height};
}

void Scrollbar::BeginDrag(Vector2 point, const Rect& bar) {
  if (!interactable) return;
  Rect handle = HandleRect(bar);
  float at = vertical() ? point.y - handle.y : point.x - handle.x;
  float length = vertical() ? handle.height : handle.width;
  grab_ = at >= 0 && at <= length ? at : length / 2;
  Drag(point, bar);
}

void Scrollbar::Drag(Vector2 point, const Rect& bar) {
  if (!interactable) return;
  float track = vertical() ? bar.height : bar.width;
  float room = track * (1 - size_);  // how far the handle can travel
  if (room <= 0) return;             // a handle as long as the track has nowhere to go
  float start = (vertical() ? point.y - bar.y : point.x - bar.x) - grab_;
  setValue(Along(std::clamp(start / room, 0.0f, 1.0f)));
}

}  // namespace gb
