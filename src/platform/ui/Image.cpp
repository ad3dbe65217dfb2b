#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gb {

bool Image::FilledAt(Vector2 unit) const {
  if (ringInner > 0 && std::hypot(unit.x - 0.5f, unit.y - 0.5f) < ringInner * 0.5f) return false;
  float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  switch (fillMethod) {
    case FillMethod::None:
      return true;
    case FillMethod::Horizontal:
      return unit.x <= amount;
    case FillMethod::Radial360: {
      if (amount >= 1) return true;
      // Turns clockwise from twelve o'clock, as a clock hand sweeps (y grows downwards on
      // screen), then measured from the origin in the fill's own direction.
      float dx = unit.x - 0.5f, dy = unit.y - 0.5f;
      float turn = std::atan2(dx, -dy) / (2 * std::numbers::pi_v<float>);
      float along = fillClockwise ? turn - fillOrigin : fillOrigin - turn;
      along -= std::floor(along);
      return along <= amount;
    }
  }
  return true;
}

bool Image::IsRaycastLocationValid(Vector2 screenPoint, const Rect& rect) const {
  if (rect.width <= 0 || rect.height <= 0) return false;
  return FilledAt({(screenPoint.x - rect.x) / rect.width, (screenPoint.y - rect.y) / rect.height});
}

}  // namespace gb
