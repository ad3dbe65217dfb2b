// Puts a wheel's drawn model where its WheelCollider says the wheel is: down the suspension
// travel to the ground, turned by its spin and steered. Sits on a child of the wheel's mount;
// the physics' wheel is a ray, so without this the drawn tyre would hang still under the body.
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class WheelPose : public Component {
 public:
  /// After the physics and the vehicle have moved, so the wheel is drawn where it is.
  void LateUpdate() override;

  static void Bind(ClassBinder<WheelPose>&) {}
};

}  // namespace gb
