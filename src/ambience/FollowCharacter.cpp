/*
 * Copies the target's x, z and yaw in LateUpdate; without a target the object stays put.
 */
#include "ambience/FollowCharacter.h"

#include "platform/engine/GameObject.h"

namespace gb {

void FollowCharacter::LateUpdate() {
  if (!MainTarget) return;
  Transform& self = transform();
  const Transform& target = MainTarget->transform();
  Vector3 at = target.position();
  self.setPosition({at.x, self.position().y, at.z});
  // Euler sets all three angles, so the own pitch and roll are read first.
  Vector3 own = self.eulerAngles();
  self.setRotation(Quaternion::Euler(own.x, target.eulerAngles().y, own.z));
}

}  // namespace gb
