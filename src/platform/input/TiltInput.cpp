#include "platform/input/TiltInput.h"

#include <algorithm>
#include <cmath>

namespace gb {

float TiltInput::FromAcceleration(Vector3 a) {
  float g = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
  if (g < 1) return 0;  // well under gravity's 9.8: no direction to read
  // Tilted right (clockwise), gravity leans towards the device's left: x turns negative.
  float degrees = std::asin(std::clamp(-a.x / g, -1.0f, 1.0f)) * 180 / 3.14159265f;
  return std::clamp(degrees / kFullTiltDegrees, -1.0f, 1.0f);
}

float TiltInput::FromPointer(float x, float width) {
  if (width <= 0) return 0;
  float t = std::clamp(2 * x / width - 1, -1.0f, 1.0f);
  if (std::abs(t) < kPointerDeadZone) return 0;
  // The dead zone is taken off, so the tilt still starts from 0 at its edge.
  return std::copysign((std::abs(t) - kPointerDeadZone) / (1 - kPointerDeadZone), t);
}

void TiltInput::Apply(InputState& input, bool steering) const {
  if (steering)
    input.HoldAxis(kAxis, value());
  else
    input.LetGoAxis(kAxis);
}

}  // namespace gb
