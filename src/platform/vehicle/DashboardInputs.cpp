#include "platform/vehicle/DashboardInputs.h"

#include "platform/vehicle/VehicleRegistry.h"

namespace gb {

void DashboardInputs::Update() {
  VehicleController* car = VehicleRegistry::activePlayerVehicle();
  hasVehicle = car != nullptr;
  if (!car) return;  // the gauges keep their last values while no vehicle drives
  RPM = car->engineRPM;
  KMH = car->speed;
  Gear = car->currentGear;
  NGear = car->neutralGear;
  changingGear = car->changingGear;
  direction = car->direction;
  ABS = car->ABS;
  ESP = car->ESP;
  Park = car->park;
  headLights = car->headLightsOn;
  indicators = car->indicatorsOn;
}

}  // namespace gb
