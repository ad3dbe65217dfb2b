// Drives a background traffic vehicle along its lane: straight ahead along its own forward axis
// at a steady speed, wheels turning, easing off behind a slower car in the same lane, and off the
// road through its DestroyVehicle once it has driven the lane's length. It moves its transform
// on scaled time (a paused level holds the traffic still) and is no VehicleController, so no
// game rule for the player's vehicle (freeze, fuel, tags, finish bays) ever sees it.
#pragma once

#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace gb {

class LaneDriver : public Component {
 public:
  float speed = 11;                     ///< cruising speed, m/s
  float laneLength = 120;               ///< metres driven before it leaves the road
  float stopGap = 7;                    ///< metres between centres it keeps to the car ahead
  float acceleration = 2;               ///< m/s² of picking up speed again
  float braking = 6;                    ///< m/s² of easing off behind a slower car
  float wheelRadius = 0.36f;            ///< m, for the turn of the wheels
  std::vector<Ref<GameObject>> wheels;  ///< turned about their parent's sideways axis

  float currentSpeed = 0;  ///< m/s this frame
  float driven = 0;        ///< metres along the lane so far

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  /// Back to the start of a trip: cruising speed, nothing driven, wheels at rest, enabled.
  void Restart();

  /// The live driver ahead of this one in its lane within `range` metres, and how far.
  const LaneDriver* Ahead(float range, float& distance) const;

  static void Bind(ClassBinder<LaneDriver>& b) {
    b.field("speed", &LaneDriver::speed);
    b.field("laneLength", &LaneDriver::laneLength);
    b.field("stopGap", &LaneDriver::stopGap);
    b.field("acceleration", &LaneDriver::acceleration);
    b.field("braking", &LaneDriver::braking);
    b.field("wheelRadius", &LaneDriver::wheelRadius);
    b.field("wheels", &LaneDriver::wheels);
    b.field("currentSpeed", &LaneDriver::currentSpeed);
    b.field("driven", &LaneDriver::driven);
  }

 private:
  /// The speed to aim for: cruising, or no faster than lets it stop behind the car ahead.
  float TargetSpeed() const;
  void TurnWheels(float metres);

  float wheelAngle_ = 0;  // degrees
  std::vector<Quaternion> wheelRest_;
};

}  // namespace gb
