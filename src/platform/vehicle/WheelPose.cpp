#include "platform/vehicle/WheelPose.h"

#include "platform/engine/GameObject.h"
#include "platform/vehicle/WheelCollider.h"

namespace gb {

void WheelPose::LateUpdate() {
  Transform* mount = transform().parent();
  auto* wheel = mount ? mount->gameObject().GetComponent<WheelCollider>() : nullptr;
  if (!wheel) return;
  Vector3 position;
  Quaternion rotation;
  wheel->GetWorldPose(position, rotation);
  transform().setPosition(position);
  transform().setRotation(rotation);
}

}  // namespace gb
