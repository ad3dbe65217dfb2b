#include "ambience/LaneDriver.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/DestroyVehicle.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace gb {

namespace {

// Every driver on a road right now. A lane holds a handful of cars, so looking through all of
// them for the one ahead costs less than keeping lanes apart.
std::vector<LaneDriver*>& Live() {
  static std::vector<LaneDriver*> live;
  return live;
}

/// Half a lane's width: a car further to the side of this one's path is in another lane.
constexpr float kHalfLane = 1.6f;

}  // namespace

void LaneDriver::OnEnable() { Live().push_back(this); }

void LaneDriver::OnDisable() { std::erase(Live(), this); }

void LaneDriver::Awake() {
  currentSpeed = speed;
  for (const Ref<GameObject>& wheel : wheels)
    wheelRest_.push_back(wheel ? wheel->transform().localRotation : Quaternion{});
}

void LaneDriver::Restart() {
  currentSpeed = speed;
  driven = 0;
  wheelAngle_ = 0;
  TurnWheels(0);
  setEnabled(true);
}

const LaneDriver* LaneDriver::Ahead(float range, float& distance) const {
  const LaneDriver* nearest = nullptr;
  Vector3 here = transform().position(), forward = transform().forward();
  for (const LaneDriver* other : Live()) {
    if (other == this || &other->scene() != &scene()) continue;
    Vector3 offset = other->transform().position() - here;
    float along = Vector3::Dot(offset, forward);
    if (along <= 0 || along >= range) continue;
    if ((offset - forward * along).magnitude() > kHalfLane) continue;
    // Oncoming traffic in a lane this narrow would be a layout fault; only followers ease off.
    if (Vector3::Dot(other->transform().forward(), forward) < 0.5f) continue;
    if (!nearest || along < distance) {
      nearest = other;
      distance = along;
    }
  }
  return nearest;
}

float LaneDriver::TargetSpeed() const {
  // Far enough to see a car ahead before the braking distance from cruising runs out.
  float range = stopGap + speed * speed / (2 * braking) + speed;
  float gap = 0;
  const LaneDriver* ahead = Ahead(range, gap);
  if (!ahead) return speed;
  // The fastest speed from which braking still ends level with the car ahead at stopGap.
  float safe = ahead->currentSpeed + std::sqrt(2 * braking * std::max(0.0f, gap - stopGap));
  return std::min(speed, safe);
}

void LaneDriver::Update() {
  float dt = static_cast<float>(time().deltaTime());
  if (dt <= 0) return;
  float target = TargetSpeed();
  float change = std::clamp(target - currentSpeed, -braking * dt, acceleration * dt);
  currentSpeed = std::max(0.0f, currentSpeed + change);
  float metres = currentSpeed * dt;
  transform().Translate(transform().forward() * metres);
  driven += metres;
  TurnWheels(metres);
  if (driven >= laneLength) {
    if (auto* leave = gameObject().GetComponent<DestroyVehicle>()) {
      leave->VehicleDestroy();
    } else {
      // A driver placed without its DestroyVehicle still leaves the road.
      scene().Destroy(gameObject());
    }
    setEnabled(false);
  }
}

void LaneDriver::TurnWheels(float metres) {
  if (wheelRadius <= 0) return;
  wheelAngle_ =
      std::fmod(wheelAngle_ + metres / wheelRadius * 180 / std::numbers::pi_v<float>, 360.0f);
  Quaternion spin = Quaternion::AngleAxis(wheelAngle_, Vector3::right());
  for (size_t i = 0; i < wheels.size() && i < wheelRest_.size(); ++i)
    if (wheels[i]) wheels[i]->transform().localRotation = spin * wheelRest_[i];
}

}  // namespace gb
