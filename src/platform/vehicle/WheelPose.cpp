#include "platform/vehicle/WheelPose.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/vehicle/WheelCollider.h"

namespace gb {

void WheelPose::LateUpdate() {
  // The pose is only looked at: where nothing draws the frames (headless) the wheel stays put,
  // and the first drawn frame puts it where its collider says, which keeps no state of its own.
  if (!engine().framesDrawn()) return;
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
