// An object that removes itself when an animation, an event or its own driver asks
// (VehicleDestroy): course props and the background traffic at the end of its lane.
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class DestroyVehicle : public Component {
 public:
  void VehicleDestroy();
  static void Bind(ClassBinder<DestroyVehicle>& b) { b.op("VehicleDestroy", &DestroyVehicle::VehicleDestroy); }
};

}  // namespace gb
