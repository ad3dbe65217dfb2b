// A body that the physics world moves: mass, drag, forces and velocity. Its object's colliders
// (and those of children without a body of their own) give it its shape. A kinematic body is
// moved only by its transform and pushes without being pushed, the way a frozen vehicle stands.
#pragma once

#include <optional>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class btRigidBody;

namespace gb {

enum class ForceMode {
  Force,           ///< newtons, spread over the next fixed step
  Acceleration,    ///< m/s², over the next fixed step, whatever the mass
  Impulse,         ///< N·s, at once
  VelocityChange,  ///< m/s, at once, whatever the mass
};

class Rigidbody : public Component {
 public:
  float mass = 1.0f;          ///< kg
  float drag = 0.0f;          ///< 1/s: the velocity loses drag × dt of itself every step
  float angularDrag = 0.05f;  ///< 1/s, the same for spin
  bool useGravity = true;
  /// Takes effect at the next physics step, or at once through a velocity call.
  bool isKinematic = false;
  /// The centre of mass, object-local (metres); a low one keeps a vehicle on its wheels.
  Vector3 centerOfMass{};
  /// May fall asleep once it has lain still for a moment, and wakes when something touches it,
  /// a force pushes it or the game moves it: for props that stand most of a level, since a
  /// sleeping body costs the physics step nothing. Off, a body is simulated every step.
  bool sleepsAtRest = false;

  Vector3 velocity() const;
  void setVelocity(Vector3 v);
  /// Degrees per second about each world axis.
  Vector3 angularVelocity() const;
  void setAngularVelocity(Vector3 degreesPerSecond);
  /// The world position of the centre of mass.
  Vector3 worldCenterOfMass() const;
  /// The velocity of the body at a world point (m/s).
  Vector3 GetPointVelocity(Vector3 worldPoint) const;

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
  /// Torque in N·m (Force), or angular velocity change in degrees per second (VelocityChange).
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  /// Whether the physics world has put the body to sleep (only one that sleepsAtRest).
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;

  static void Bind(ClassBinder<Rigidbody>& b) {
    b.field("mass", &Rigidbody::mass);
    b.field("drag", &Rigidbody::drag);
    b.field("angularDrag", &Rigidbody::angularDrag);
    b.field("useGravity", &Rigidbody::useGravity);
    b.field("isKinematic", &Rigidbody::isKinematic);
    b.field("centerOfMass", &Rigidbody::centerOfMass);
    b.field("sleepsAtRest", &Rigidbody::sleepsAtRest);
  }

  /// The Bullet body while the object is in a running physics world, else null. For the
  /// physics and vehicle layers only.
  btRigidBody* body() const { return body_; }

  /// Where the body was drawn between physics steps: `alpha` (0 to 1) of the way from its pose
  /// at the start of the last step to where that step left it, so a frame that falls between
  /// steps shows the body there instead of jumping a step at a time. False before the first
  /// step of a moving body, or for a kinematic one (its transform is already where it is).
  bool InterpolatedPose(float alpha, Vector3& position, Quaternion& rotation) const;

 private:
  friend class PhysicsWorld;
  btRigidBody* body_ = nullptr;
  // What the body was built with, to notice changes made between steps.
  bool builtKinematic_ = false;
  float builtMass_ = 0;
  bool builtSleeps_ = false;
  // Forces of Force and Acceleration mode wait for the next step; they act over all of it.
  Vector3 pendingForce_{};
  Vector3 pendingTorque_{};
  Vector3 pendingAcceleration_{};
  // Velocity kept while no Bullet body exists (before the first step, across rebuilds).
  Vector3 velocity_{};
  Vector3 angularVelocity_{};  // radians per second, internal
  // The transform pose last written by physics; a different one means code moved the object.
  Vector3 writtenPosition_{};
  Quaternion writtenRotation_{};
  bool written_ = false;
  // The pose at the start of the last step (after any move by code), for drawing in between.
  Vector3 stepStartPosition_{};
  Quaternion stepStartRotation_{};
  bool stepped_ = false;
};

}  // namespace gb
