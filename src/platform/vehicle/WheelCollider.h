// One wheel of a vehicle on a raycast suspension: a ray from the mount point finds the ground,
// a spring and damper carry the body, and the tyre turns drive, brake and side slip into forces
// that never exceed the grip of the surface (μ × load). Its VehicleController drives it.
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace gb {

class Rigidbody;
class PhysicsWorld;

class WheelCollider : public Component {
 public:
  float radius = 0.36f;              ///< m
  float suspensionDistance = 0.2f;   ///< travel, m
  float spring = 45000;              ///< N/m
  float damper = 4000;               ///< N·s/m
  float grip = 1.0f;                 ///< tyre μ multiplier, times the surface's friction
  float rollingResistance = 0.015f;  ///< Crr
  /// How much of the side force acts at road height (1) rather than at the centre of mass (0);
  /// small values keep a tall SUV from tipping in hard turns.
  float rollInfluence = 0.15f;
  bool steering = false;   ///< turns with the steering input
  bool powered = false;    ///< takes engine torque
  bool handbrake = false;  ///< held by the handbrake

  // Set by the controller every step.
  float motorTorque = 0;  ///< N·m at this wheel, negative drives backwards
  float brakeTorque = 0;  ///< N·m at this wheel
  float steerAngle = 0;   ///< degrees, positive to the right

  // Read-outs.
  bool isGrounded = false;
  float rpm = 0;              ///< from the road speed under the wheel
  float compression = 0;      ///< m of travel used
  float suspensionForce = 0;  ///< N

  /// The wheel's centre and rotation in the world, for drawing it.
  void GetWorldPose(Vector3& position, Quaternion& rotation) const;

  static void Bind(ClassBinder<WheelCollider>& b) {
    b.field("radius", &WheelCollider::radius);
    b.field("suspensionDistance", &WheelCollider::suspensionDistance);
    b.field("spring", &WheelCollider::spring);
    b.field("damper", &WheelCollider::damper);
    b.field("grip", &WheelCollider::grip);
    b.field("rollingResistance", &WheelCollider::rollingResistance);
    b.field("rollInfluence", &WheelCollider::rollInfluence);
    b.field("steering", &WheelCollider::steering);
    b.field("powered", &WheelCollider::powered);
    b.field("handbrake", &WheelCollider::handbrake);
    b.field("motorTorque", &WheelCollider::motorTorque);
    b.field("brakeTorque", &WheelCollider::brakeTorque);
    b.field("steerAngle", &WheelCollider::steerAngle);
    b.field("isGrounded", &WheelCollider::isGrounded);
    b.field("rpm", &WheelCollider::rpm);
  }

 private:
  friend class VehicleController;
  /// Casts the ray for this substep; returns whether the wheel touches ground.
  bool Probe(PhysicsWorld& world, Rigidbody& body);
  /// Works out the suspension and tyre impulses for a substep of h seconds from the body's
  /// motion at the start of the substep; `share` is the number of wheels on the ground, among
  /// which the grip that holds the body still is divided. All wheels solve before any commits:
  /// applied one by one, each wheel's kick would tip the body under the next one, and the tyres
  /// would fight each other and let a parked vehicle crawl away.
  void Solve(Rigidbody& body, double h, int share, Vector3 gravity);
  /// Applies what Solve worked out.
  void Commit(Rigidbody& body);
  void Push(Vector3 impulse, Vector3 at);

  struct Impulse {
    Vector3 impulse, at;  // at: relative to the centre of mass
  };
  Impulse pending_[2];
  int pendingCount_ = 0;
  Vector3 mountLocal_{};  // relative to the body's object
  bool mountKnown_ = false;
  // This substep's ray result.
  Vector3 hitPoint_{}, hitNormal_{}, up_{}, mount_{};
  float hitDistance_ = 0;
  float surfaceFriction_ = 1;
  float spin_ = 0;  // degrees, for drawing
  Quaternion bodyRotation_{};
};

}  // namespace gb
