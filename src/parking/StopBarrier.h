// A barrier arm across the lane: while the player's vehicle waits in its volume the arm plays
// "Stop" (it drops out of the way); once the vehicle leaves, "Back".
#pragma once

#include "parking/PropAnimator.h"
#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class StopBarrier : public Component {
 public:
  Ref<PropAnimator> animator;

  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  /// Switches the arm's animator off (the name notwithstanding), as its animation event asks.
  void EnableAnimator();

  static void Bind(ClassBinder<StopBarrier>& b) {
    b.field("animator", &StopBarrier::animator);
    b.op("EnableAnimator", &StopBarrier::EnableAnimator);
  }
};

}  // namespace gb
