// The device's tilt, the "Tilt" axis that steers while the tilt scheme is chosen: from an
// accelerometer where there is one (a phone, a motion-sensing gamepad), otherwise emulated on
// a desktop by the mouse's position across the window (the middle is level, the edges full
// tilt; the window holds it still while a mouse button is down). -1 is tilted fully left, 1
// fully right.
#pragma once

#include <optional>

#include "platform/engine/Math.h"
#include "platform/input/InputState.h"

namespace gb {

class TiltInput {
 public:
  static constexpr const char* kAxis = "Tilt";
  /// Degrees of tilt that steer fully.
  static constexpr float kFullTiltDegrees = 30;
  /// Emulated tilt this close to the middle reads level, so a resting mouse does not steer.
  static constexpr float kPointerDeadZone = 0.05f;

  /// The tilt an accelerometer reading gives, in m/s² along SDL's axes for a device held in
  /// front of you (+x right, +y up; at rest it reads gravity as +y). 0 for a reading too weak
  /// to tell (free fall, a dead sensor).
  static float FromAcceleration(Vector3 acceleration);
  /// The emulated tilt of a pointer at `x` on a window `width` wide.
  static float FromPointer(float x, float width);

  /// A sensor reported; from then on it is the tilt and the pointer is not.
  void SensorReading(Vector3 acceleration) { sensor_ = FromAcceleration(acceleration); }
  void SensorLost() { sensor_.reset(); }
  bool hasSensor() const { return sensor_.has_value(); }
  void PointerAt(float x, float width) { pointer_ = FromPointer(x, width); }

  /// Holds the axis on `input` while `steering` (the tilt scheme is chosen and the game has
  /// the input), and lets it go otherwise.
  void Apply(InputState& input, bool steering) const;
  float value() const { return sensor_ ? *sensor_ : pointer_; }

 private:
  std::optional<float> sensor_;
  float pointer_ = 0;
};

}  // namespace gb
