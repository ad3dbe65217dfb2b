// An object that removes itself when an animation, an event or its own driver asks
// (VehicleDestroy): course props and the background traffic at the end of its lane. A copy its
// maker keeps for reuse goes back to that maker instead of being destroyed.
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace gb {

class GameObject;

/// Keeps vehicles it made for reuse: one handed back waits there, inactive, for its next trip.
class VehiclePool {
 public:
  virtual void TakeBack(GameObject& vehicle) = 0;

 protected:
  ~VehiclePool() = default;
};

class DestroyVehicle : public Component {
 public:
  void VehicleDestroy();
  /// From now on VehicleDestroy hands the object to `pool`, a component of `owner`, for as long
  /// as `owner` exists; without it the object is destroyed as before.
  void ReturnTo(Component& owner, VehiclePool& pool);
  static void Bind(ClassBinder<DestroyVehicle>& b) {
    b.op("VehicleDestroy", &DestroyVehicle::VehicleDestroy);
  }

 private:
  Ref<Component> owner_;
  VehiclePool* pool_ = nullptr;
};

}  // namespace gb
