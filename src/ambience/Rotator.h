// Drag to spin: while the pointer is held and moved sideways, a torque about the vertical axis
// turns the object's rigid body (right one way, left the other); after release the physics
// engine lets the spin run down.
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/physics/Rigidbody.h"

namespace gb {

class Rotator : public Component {
 public:
  float rotationSpeed = 100;  ///< torque per unit of pointer movement per second
  Ref<Rigidbody> rb;

  void Start() override;
  void Update() override;

  static void Bind(ClassBinder<Rotator>& b) { b.field("rotationSpeed", &Rotator::rotationSpeed); }
};

}  // namespace gb
