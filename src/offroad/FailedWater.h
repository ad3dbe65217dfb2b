// The volume under a pond or ford: anything that sinks into it, the player's vehicle or not, fails
// the offroad level.
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class FailedWater : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
  static void Bind(ClassBinder<FailedWater>&) {}
};

}  // namespace gb
