// A fall-off or out-of-bounds volume: the player's vehicle entering it fails the level while the
// stored mode is "OffRoad"; in any other mode it does nothing.
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class TriggerToFail : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
  static void Bind(ClassBinder<TriggerToFail>&) {}
};

}  // namespace gb
