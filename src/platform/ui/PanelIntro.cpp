/*
 * Derives fade and offset from the time since OnEnable, with no per-frame update.
 */
#include "platform/ui/PanelIntro.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace gb {

void PanelIntro::OnEnable() { shownAt_ = time().unscaledTime(); }

float PanelIntro::Progress() const {
  if (seconds <= 0) return 1;
  double t = (time().unscaledTime() - shownAt_) / seconds;
  auto left = static_cast<float>(1 - std::clamp(t, 0.0, 1.0));
  // Cubic ease-out: halfway through, left is 0.5 and progress 0.875, so a 28 pixel slide has 3.5
  // left.
  return 1 - left * left * left;
}

Vector2 PanelIntro::Offset() const {
  float rest = 1 - Progress();
  return {slide.x * rest, slide.y * rest};
}

}  // namespace gb
