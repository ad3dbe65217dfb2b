// The mini-map camera: after every frame's updates it stands over the vehicle the player drives
// (the entry of MiniMapTarget for the stored vehicle number, entry 0 when none is stored), at its
// own height.
#pragma once

#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace gb {

class miniCameraScript : public Component {
 public:
  /// One per vehicle number.
  std::vector<Ref<GameObject>> MiniMapTarget;

  void LateUpdate() override;

  static void Bind(ClassBinder<miniCameraScript>& b) {
    b.field("MiniMapTarget", &miniCameraScript::MiniMapTarget);
  }
};

}  // namespace gb
