/*
 * Drives a VehicleController by rewriting its gas, brake and steering on each physics step. Start
 * must find the car first; FixedUpdate then picks a waypoint, turns it into an angle and distance
 * in the car's own space, and derives the pedals from a wanted speed.
 */
#include "platform/vehicle/AiVehicleController.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/vehicle/VehicleController.h"

namespace gb {

Ref<AiVehicleController> AiVehicleController::current;

void AiVehicleController::Start() {
  carController = gameObject().GetComponent<VehicleController>();
  assert(carController && "An AiVehicleController needs a VehicleController on the same object.");
  carController->externalController = true;
  current = this;
}

void AiVehicleController::OnDisable() {
  // A switched-off driver lets go of the pedals rather than holding full gas.
  if (carController) carController->gasInput = carController->steerInput = 0;
}

void AiVehicleController::FixedUpdate() {
  VehicleController* car = carController;
  if (!car) return;
  Transform& t = car->transform();
  if (waypoints.empty()) {
    car->steerInput = 0;
    car->brakeInput = 0;
    car->gasInput = car->speed < cruiseSpeed ? 1.0f : 0.0f;
    return;
  }
  int last = static_cast<int>(waypoints.size()) - 1;
  // Several close waypoints can be passed in one step, but the last is never skipped.
  while (nextWaypoint < last &&
         Vector3::Distance(t.position(), waypoints[nextWaypoint]) < reachDistance)
    ++nextWaypoint;
  Vector3 aim = waypoints[std::min(nextWaypoint, last)];
  Vector3 local = t.InverseTransformPoint(aim);
  float distance = std::sqrt(local.x * local.x + local.z * local.z);
  // `arrived` latches, so the brake stays on even if the car is pushed away.
  if (nextWaypoint == last && stopAtEnd && (arrived || distance < reachDistance * 0.5f)) {
    arrived = true;
    car->gasInput = car->steerInput = 0;
    car->brakeInput = 1;
    return;
  }
  // Steer towards the point; slow down for the last one so the stop lands on it.
  float angle = std::atan2(local.x, local.z) * 57.29578f;
  // With a maxSteerAngle of 30, a point 15 degrees to the right gives 0.5.
  car->steerInput = std::clamp(angle / std::max(car->maxSteerAngle, 1.0f), -1.0f, 1.0f);
  bool closing = nextWaypoint == last && stopAtEnd;
  // With the defaults, 5 m from the end gives min(40, 12 + 10) = 22.
  float wanted = closing ? std::min(cruiseSpeed, arriveSpeed + distance * 2) : cruiseSpeed;
  if (std::fabs(angle) > 60) wanted = std::min(wanted, arriveSpeed);
  car->gasInput = car->speed < wanted ? std::clamp((wanted - car->speed) / 5, 0.2f, 1.0f) : 0.0f;
  // Up to 4 above the wanted speed the car coasts, which keeps gas and brake from alternating.
  car->brakeInput = car->speed > wanted + 4 ? 0.6f : 0.0f;
}

}  // namespace gb
