/*
 * Turns sideways pointer movement into torque on the rigid body looked up at start; without a body
 * or a held button, nothing is added.
 */
#include "ambience/Rotator.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"

namespace gb {

void Rotator::Start() { rb = gameObject().GetComponent<Rigidbody>(); }

void Rotator::Update() {
  if (!rb || !Input::GetMouseButton(0)) return;
  float push = Input::GetAxis("Mouse X") * rotationSpeed * static_cast<float>(time().deltaTime());
  rb->AddTorque(Vector3{0, -1, 0} * push);
}

}  // namespace gb
