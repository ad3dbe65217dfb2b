#include "platform/vehicle/SpeedReadout.h"

#include <cassert>
#include <cmath>
#include <string>

#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleRegistry.h"

namespace gb {

void SpeedReadout::Update() {
  Text* label = gameObject().GetComponent<Text>();
  assert(label && "SpeedReadout belongs on an object with a Text.");
  if (!label) return;
  VehicleController* vehicle = VehicleRegistry::activePlayerVehicle();
  long kmh = vehicle ? std::lround(std::abs(vehicle->speed)) : 0;
  label->text = std::to_string(kmh);
}

}  // namespace gb
