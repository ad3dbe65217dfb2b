/*
 * Velocity calls use the Bullet body while one exists and fall back on values kept here, so code
 * can set a speed before the first step. Forces of Force and Acceleration mode gather in pending
 * sums for that step, while impulses and velocity changes alter the velocity at once. A kinematic
 * body reads as still and ignores forces. For drawing, the pose is blended between the two ends of
 * the last step.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace gb {

namespace {
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
}

void Rigidbody::OnEnable() {
  // Until physics writes a pose again, InterpolatedPose has no valid end point and must return
  // false.
  written_ = false;
  if (PhysicsWorld* world = PhysicsWorld::Find(engine())) world->Register(*this);
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Find(engine())) world->Unregister(*this);
}

Vector3 Rigidbody::velocity() const {
  if (isKinematic) return {};
  return body_ ? FromBt(body_->getLinearVelocity()) : velocity_;
}

bool Rigidbody::IsSleeping() const {
  return body_ && body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::setVelocity(Vector3 v) {
  // Bullet does not wake a sleeping body when its velocity is set. A zero velocity is no reason to
  // wake it, so a resting prop told to stand still stays asleep.
  if (body_ && sleepsAtRest && !(v == Vector3{})) body_->activate(true);
  if (body_) body_->setLinearVelocity(ToBt(v));
  velocity_ = v;
}

Vector3 Rigidbody::angularVelocity() const {
  if (isKinematic) return {};
  return (body_ ? FromBt(body_->getAngularVelocity()) : angularVelocity_) * kDegrees;
}

void Rigidbody::setAngularVelocity(Vector3 degreesPerSecond) {
  angularVelocity_ = degreesPerSecond / kDegrees;
  if (body_) body_->setAngularVelocity(ToBt(angularVelocity_));
}

Vector3 Rigidbody::worldCenterOfMass() const {
  if (body_) return FromBt(body_->getCenterOfMassPosition());
  return transform().TransformPoint(centerOfMass);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
  if (isKinematic) return {};
  // The same sum as Bullet's: linear velocity plus spin × arm from the centre of mass.
  // angularVelocity_ is already in radians, so it needs no conversion.
  if (!body_) return velocity_ + Vector3::Cross(angularVelocity_, worldPoint - worldCenterOfMass());
  return FromBt(
      body_->getVelocityInLocalPoint(ToBt(worldPoint) - body_->getCenterOfMassPosition()));
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::Force:
      pendingForce_ += force;
      break;
    case ForceMode::Acceleration:
      pendingAcceleration_ += force;
      break;
    case ForceMode::Impulse:
      // The floor keeps a zero mass from dividing by zero. 500 N·s on 1000 kg adds 0.5 m/s.
      setVelocity(velocity() + force / std::max(mass, 1e-3f));
      break;
    case ForceMode::VelocityChange:
      setVelocity(velocity() + force);
      break;
  }
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
  if (isKinematic) return;
  AddForce(force, mode);
  Vector3 torque = Vector3::Cross(worldPoint - worldCenterOfMass(), force);
  if (mode == ForceMode::Force) {
    pendingTorque_ += torque;
  } else if (body_) {
    btVector3 dw = body_->getInvInertiaTensorWorld() * ToBt(torque);
    // The inverse inertia expects an angular impulse, so a velocity change is first multiplied by
    // mass: 3 m/s on 2 kg counts as 6 N·s.
    if (mode == ForceMode::VelocityChange) dw *= std::max(mass, 1e-3f);
    body_->setAngularVelocity(body_->getAngularVelocity() + dw);
  }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::Force:
      pendingTorque_ += torque;
      break;
    case ForceMode::VelocityChange:
      setAngularVelocity(angularVelocity() + torque);
      break;
    case ForceMode::Impulse:
    case ForceMode::Acceleration:
      if (body_) {
        btVector3 dw = body_->getInvInertiaTensorWorld() * ToBt(torque);
        if (mode == ForceMode::Acceleration) dw = ToBt(torque / kDegrees);
        body_->setAngularVelocity(body_->getAngularVelocity() + dw);
      }
      break;
  }
}

bool Rigidbody::InterpolatedPose(float alpha, Vector3& position, Quaternion& rotation) const {
  if (!stepped_ || isKinematic || !written_) return false;
  const Transform& t = transform();
  // Only while the transform is still where the step left it: a move by code since wins.
  if (!(t.position() == writtenPosition_) || !(t.rotation() == writtenRotation_)) return false;
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  position = stepStartPosition_ + (writtenPosition_ - stepStartPosition_) * alpha;
  // The short way round (q and -q are the same rotation), normalised.
  Quaternion a = stepStartRotation_, b = writtenRotation_;
  // With a = (0, 0, 0, 1) and b = (0, 0, 0, -1) the dot product is -1, so b is flipped and the
  // blend stays put instead of passing through zero length halfway.
  float s = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0 ? -1.0f : 1.0f;
  Quaternion q{a.x + (s * b.x - a.x) * alpha, a.y + (s * b.y - a.y) * alpha,
               a.z + (s * b.z - a.z) * alpha, a.w + (s * b.w - a.w) * alpha};
  float m = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  // A blend too short to normalise falls back on the end rotation.
  rotation = m > 1e-9f ? Quaternion{q.x / m, q.y / m, q.z / m, q.w / m} : b;
  return true;
}

}  // namespace gb
