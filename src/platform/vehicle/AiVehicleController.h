// The AI driver of a vehicle: it works the pedals and the steering of the VehicleController on
// its object, along a list of waypoints (stopping at the last one) or, with none, straight
// ahead at its cruising speed, the way a drag-race opponent runs.
#pragma once

#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace gb {

class VehicleController;

class AiVehicleController : public Component {
 public:
  std::vector<Vector3> waypoints;  ///< world positions, in order
  float cruiseSpeed = 40;          ///< km/h between waypoints
  float arriveSpeed = 12;          ///< km/h when closing in on the last waypoint
  float reachDistance = 3;         ///< m: a waypoint counts as passed this close
  bool stopAtEnd = true;           ///< brakes to a stop at the last waypoint

  // Read-outs.
  int nextWaypoint = 0;
  bool arrived = false;
  VehicleController* carController = nullptr;

  /// The AI driver that started last, scene-wide.
  static Ref<AiVehicleController> current;

  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;

  static void Bind(ClassBinder<AiVehicleController>& b) {
    b.field("waypoints", &AiVehicleController::waypoints);
    b.field("cruiseSpeed", &AiVehicleController::cruiseSpeed);
    b.field("arriveSpeed", &AiVehicleController::arriveSpeed);
    b.field("reachDistance", &AiVehicleController::reachDistance);
    b.field("stopAtEnd", &AiVehicleController::stopAtEnd);
    b.field("nextWaypoint", &AiVehicleController::nextWaypoint);
    b.field("arrived", &AiVehicleController::arrived);
    b.staticField("current", &AiVehicleController::current);
  }
};

}  // namespace gb
