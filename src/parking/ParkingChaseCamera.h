// Keeps the parking scene's camera behind and above the driven vehicle, easing after it, so the
// course can be driven in the window. It stands in for the package's driving camera until the
// scene carries one.
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace gb {

class ParkingChaseCamera : public Component {
 public:
  /// Where the camera sits, in the vehicle's own frame (m).
  Vector3 offset{0, 4.2f, -9.5f};
  /// The point looked at, above the vehicle's origin (m).
  float lookHeight = 1.2f;
  /// How quickly the camera closes the gap to its place (per second).
  float follow = 4.0f;

  void LateUpdate() override;

  static void Bind(ClassBinder<ParkingChaseCamera>& b) {
    b.field("offset", &ParkingChaseCamera::offset);
    b.field("lookHeight", &ParkingChaseCamera::lookHeight);
    b.field("follow", &ParkingChaseCamera::follow);
  }

 private:
  bool placed_ = false;
};

}  // namespace gb
