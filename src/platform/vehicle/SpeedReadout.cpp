/*
 * Reads the active player vehicle and the unit setting afresh on each update, so a change of
 * either shows at once.
 */
#include "platform/vehicle/SpeedReadout.h"

#include <cassert>
#include <cmath>
#include <string>

#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleRegistry.h"
#include "platform/vehicle/VehicleSettings.h"

namespace gb {

void SpeedReadout::Update() {
  Text* label = gameObject().GetComponent<Text>();
  assert(label && "SpeedReadout belongs on an object with a Text.");
  if (!label) return;
  bool miles = VehicleSettings::Instance().speedUnit == SpeedUnit::MPH;
  VehicleController* vehicle = VehicleRegistry::activePlayerVehicle();
  // Without an active vehicle the readout shows 0.
  float kmh = vehicle ? std::abs(vehicle->speed) : 0;
  // Rounds to the nearest whole number: 99.6 km/h shows as 100.
  label->text =
      std::to_string(std::lround(miles ? kmh * VehicleSettings::kMilesPerKilometre : kmh));
  if (unitLabel) unitLabel->text = miles ? "mph" : "km/h";
}

}  // namespace gb
