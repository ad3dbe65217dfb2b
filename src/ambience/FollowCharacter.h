// A simple follow camera: after every frame's updates it stands over (or under) its target at its
// own height and turns with the target's heading, keeping its own pitch and roll.
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace gb {

class FollowCharacter : public Component {
 public:
  Ref<GameObject> MainTarget;

  void LateUpdate() override;

  static void Bind(ClassBinder<FollowCharacter>& b) {
    b.field("MainTarget", &FollowCharacter::MainTarget);
  }
};

}  // namespace gb
