/*
 * Removes an object or hands it back for reuse; the owner reference guards the raw pool pointer,
 * which cannot tell whether its pool still exists.
 */
#include "core/DestroyVehicle.h"

#include "platform/engine/Scene.h"

namespace gb {

void DestroyVehicle::ReturnTo(Component& owner, VehiclePool& pool) {
  owner_ = Ref<Component>(&owner);
  pool_ = &pool;
}

void DestroyVehicle::VehicleDestroy() {
  if (owner_ && pool_) {
    pool_->TakeBack(gameObject());
    return;
  }
  scene().Destroy(gameObject());
}

}  // namespace gb
