// A lift platform: whatever enters its volume starts the ride, and the driven vehicle is held
// on the platform and carried along until the ride's end releases it (ActiveVehicle).
#pragma once

#include "parking/PropAnimator.h"
#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class Lift : public Component {
 public:
  static constexpr const char* kTrigger = "LiftUp";
  /// The ride has started (runtime).
  bool started = false;

  void OnTriggerEnter(Collider& other) override;
  void ActiveVehicle();

  static void Bind(ClassBinder<Lift>& b) {
    b.field("started", &Lift::started);
    b.op("ActiveVehicle", &Lift::ActiveVehicle);
  }
};

}  // namespace gb
