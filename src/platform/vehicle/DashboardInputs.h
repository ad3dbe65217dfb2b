// The dashboard's values of the player's active vehicle, copied once a frame so every gauge
// and lamp of the overlay reads the same moment: engine speed, road speed, gear, flags, lamps
// and the turn indicators.
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/vehicle/VehicleController.h"

namespace gb {

class DashboardInputs : public Component {
 public:
  float RPM = 0;  ///< engine speed
  float KMH = 0;  ///< road speed, km/h
  int Gear = 0;   ///< gear index
  bool NGear = false;
  bool changingGear = false;
  int direction = 1;  ///< 1 forward, −1 reverse
  bool ABS = false, ESP = false, Park = false, headLights = false;
  IndicatorState indicators = IndicatorState::Off;
  /// Whether a vehicle was there to read this frame.
  bool hasVehicle = false;

  void Update() override;

  static void Bind(ClassBinder<DashboardInputs>& b) {
    b.field("RPM", &DashboardInputs::RPM);
    b.field("KMH", &DashboardInputs::KMH);
    b.field("Gear", &DashboardInputs::Gear);
    b.field("NGear", &DashboardInputs::NGear);
    b.field("changingGear", &DashboardInputs::changingGear);
    b.field("direction", &DashboardInputs::direction);
    b.field("ABS", &DashboardInputs::ABS);
    b.field("ESP", &DashboardInputs::ESP);
    b.field("Park", &DashboardInputs::Park);
    b.field("headLights", &DashboardInputs::headLights);
    b.field("indicators", &DashboardInputs::indicators);
    b.field("hasVehicle", &DashboardInputs::hasVehicle);
  }
};

}  // namespace gb
