#include "core/CourseSolution.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/vehicle/VehicleController.h"

namespace gb {
namespace {
constexpr float kRadToDeg = 57.29578f;
}

void CourseSolution::Start() {
  if (auto* car = gameObject().GetComponent<VehicleController>()) car->externalController = true;
}

void CourseSolution::Stop(VehicleController& car) {
  car.gasInput = 0;
  car.brakeInput = 1;
  car.steerInput = 0;
}

bool CourseSolution::Reached(const SolutionPoint& point, VehicleController& car) const {
  Vector3 local = car.transform().InverseTransformPoint(point.position);
  float distance = std::hypot(local.x, local.z);
  // A point beside or behind the direction of travel has been passed.
  float along = point.reverse ? -local.z : local.z;
  return distance < kReachDistance || (along < 0.3f && distance < 4.0f);
}

void CourseSolution::FixedUpdate() {
  auto* car = gameObject().GetComponent<VehicleController>();
  if (!car) return;
  // The bay takes the controls away on arrival: from then on the vehicle only stands.
  if (!car->canControl || finished) {
    Stop(*car);
    return;
  }
  while (target < static_cast<int>(path.size()) && path[static_cast<size_t>(target)].wait <= 0 &&
         Reached(path[static_cast<size_t>(target)], *car))
    ++target;
  if (target >= static_cast<int>(path.size())) {
    finished = true;
    Stop(*car);
    return;
  }
  const SolutionPoint& point = path[static_cast<size_t>(target)];
  float dt = static_cast<float>(time().fixedDeltaTime());
  // A waiting point: drive there, stand for its seconds, go on.
  if (point.wait > 0 && Reached(point, *car)) {
    Stop(*car);
    if (car->speed < 0.5f) waited_ += dt;
    if (waited_ >= point.wait) {
      waited_ = 0;
      ++target;
    }
    return;
  }
  // Drive and reverse change at standstill, as the gear lever allows.
  int wanted = point.reverse ? -1 : 1;
  if (car->direction != wanted || car->changingGear) {
    Stop(*car);
    if (car->speed < 0.8f && !car->changingGear) car->ShiftTo(point.reverse ? -1 : 0);
    return;
  }
  // Aim at a point some metres ahead on the path (pure pursuit), within this leg of the path.
  float lookahead = point.reverse ? 4.5f : 4.0f;
  size_t aim = static_cast<size_t>(target);
  while (aim + 1 < path.size() && path[aim].wait <= 0 && path[aim + 1].reverse == point.reverse &&
         Vector3::Distance(path[aim].position, car->transform().position()) < lookahead)
    ++aim;
  Vector3 local = car->transform().InverseTransformPoint(path[aim].position);
  // Backwards, the rear leads: steering towards the side the rear must go turns it there.
  float heading = point.reverse ? std::atan2(local.x, -local.z) : std::atan2(local.x, local.z);
  float steer = heading * kRadToDeg / std::max(car->maxSteerAngle, 1.0f);
  car->steerInput = std::clamp(steer * 1.4f, -1.0f, 1.0f);
  local = car->transform().InverseTransformPoint(point.position);

  // Slow down into sharp corners and towards the last point.
  float desired = point.speed;
  float distance = std::hypot(local.x, local.z);
  if (target == static_cast<int>(path.size()) - 1 || point.wait > 0)
    desired = std::min(desired, 3.0f + distance * 1.5f);
  desired *= std::clamp(1.2f - std::fabs(car->steerInput) * 0.5f, 0.5f, 1.0f);
  float error = desired - car->speed;
  car->gasInput = std::clamp(error * 0.25f, 0.0f, 1.0f);
  car->brakeInput = error < -1.5f ? std::clamp(-error * 0.15f, 0.0f, 1.0f) : 0.0f;
}

}  // namespace gb
