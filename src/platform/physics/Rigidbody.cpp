#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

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

void Rigidbody::setVelocity(Vector3 v) {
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
  if (!body_) return velocity_ + Vector3::Cross(angularVelocity_, worldPoint - worldCenterOfMass());
  return FromBt(body_->getVelocityInLocalPoint(ToBt(worldPoint) - body_->getCenterOfMassPosition()));
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::Force: pendingForce_ += force; break;
    case ForceMode::Acceleration: pendingAcceleration_ += force; break;
    case ForceMode::Impulse: setVelocity(velocity() + force / std::max(mass, 1e-3f)); break;
    case ForceMode::VelocityChange: setVelocity(velocity() + force); break;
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
    if (mode == ForceMode::VelocityChange) dw *= std::max(mass, 1e-3f);
    body_->setAngularVelocity(body_->getAngularVelocity() + dw);
  }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::Force: pendingTorque_ += torque; break;
    case ForceMode::VelocityChange: setAngularVelocity(angularVelocity() + torque); break;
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

}  // namespace gb
