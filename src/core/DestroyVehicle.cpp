#include "core/DestroyVehicle.h"

#include "platform/engine/Scene.h"

namespace gb {

void DestroyVehicle::VehicleDestroy() { scene().Destroy(gameObject()); }

}  // namespace gb
