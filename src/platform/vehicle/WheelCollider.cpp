#include "platform/vehicle/WheelCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace gb {

namespace {
constexpr float kRpmPerRadPerSecond = 60.0f / (2.0f * std::numbers::pi_v<float>);
}

bool WheelCollider::Probe(PhysicsWorld& world, Rigidbody& body) {
  btRigidBody* b = body.body();
  if (!mountKnown_) {
    mountLocal_ = body.transform().InverseTransformPoint(transform().position());
    mountKnown_ = true;
  }
  // The body's pose this substep, not the transform (which physics writes once per step).
  const btTransform& pose = b->getWorldTransform();
  bodyRotation_ = FromBt(pose.getRotation());
  mount_ = FromBt(pose.getOrigin()) + bodyRotation_ * (mountLocal_ - body.centerOfMass);
  up_ = bodyRotation_ * Vector3::up();
  RaycastHit hit;
  RayFilter filter;
  filter.ignore = &body;  // never the own chassis; triggers are skipped by default
  isGrounded = world.Raycast(mount_, -up_, suspensionDistance + radius, hit, filter);
  if (isGrounded) {
    hitPoint_ = hit.point;
    hitNormal_ = hit.normal;
    hitDistance_ = hit.distance;
    surfaceFriction_ = hit.collider ? hit.collider->frictionAt(hit.point) : 1.0f;
  }
  return isGrounded;
}

void WheelCollider::Solve(Rigidbody& body, double h, int share, Vector3 gravity) {
  pendingCount_ = 0;
  btRigidBody* b = body.body();
  Vector3 com = FromBt(b->getCenterOfMassPosition());
  float dt = static_cast<float>(h);
  Vector3 forward = bodyRotation_ * (Quaternion::Euler(0, steerAngle, 0) * Vector3::forward());
  if (!isGrounded) {
    compression = 0;
    suspensionForce = 0;
    Vector3 v = body.GetPointVelocity(mount_);
    rpm = Vector3::Dot(v, forward) / radius * kRpmPerRadPerSecond;
    spin_ += rpm * 6.0f * dt;
    return;
  }
  Vector3 n = hitNormal_;
  Vector3 v = body.GetPointVelocity(hitPoint_);
  compression =
      std::clamp(suspensionDistance + radius - hitDistance_, 0.0f, suspensionDistance + radius);
  float compressionRate = -Vector3::Dot(v, up_);
  suspensionForce = std::max(0.0f, spring * compression + damper * compressionRate);
  // The ground pushes along its normal: a strut tilted by the body's pitch must not push the
  // body along the road (a parked vehicle would roll away from its own weight).
  Push(n * (suspensionForce * dt), hitPoint_ - com);

  // Tyre directions in the ground plane.
  Vector3 f = (forward - n * Vector3::Dot(forward, n)).normalized();
  Vector3 s = Vector3::Cross(n, f).normalized();
  // Velocities the contact would have after this substep's gravity: cancelling those holds a
  // braked vehicle on a slope instead of letting it creep.
  float vLong = Vector3::Dot(v, f) + Vector3::Dot(gravity, f) * dt;
  float vLat = Vector3::Dot(v, s) + Vector3::Dot(gravity, s) * dt;
  float massLong =
      1.0f / static_cast<float>(b->computeImpulseDenominator(ToBt(hitPoint_), ToBt(f))) / share;
  float massLat =
      1.0f / static_cast<float>(b->computeImpulseDenominator(ToBt(hitPoint_), ToBt(s))) / share;

  // Drive pushes; brake and rolling resistance only resist, up to their torque, and never push
  // the wheel backwards past standstill (the impulse stops at what zeroes the contact speed).
  float drive = motorTorque / radius * dt;
  float resist = (brakeTorque / radius + rollingResistance * suspensionForce) * dt;
  float stop = -vLong * massLong;
  float jLong = drive + std::clamp(stop - drive, -resist, resist);
  float jLat = -vLat * massLat;
  // The grip limit, μN: no more drive, brake or cornering than the tyre can carry.
  float limit = grip * surfaceFriction_ * suspensionForce * dt;
  float magnitude = std::sqrt(jLong * jLong + jLat * jLat);
  if (magnitude > limit && magnitude > 0) {
    float scale = limit / magnitude;
    jLong *= scale;
    jLat *= scale;
  }
  // Tyre forces act part way up towards the centre of mass (roll influence).
  float height = Vector3::Dot(com - hitPoint_, up_);
  Vector3 at = hitPoint_ + up_ * (height * (1.0f - rollInfluence));
  Push(f * jLong + s * jLat, at - com);

  rpm = Vector3::Dot(v, f) / radius * kRpmPerRadPerSecond;
  spin_ += rpm * 6.0f * dt;
}

void WheelCollider::Push(Vector3 impulse, Vector3 at) { pending_[pendingCount_++] = {impulse, at}; }

void WheelCollider::Commit(Rigidbody& body) {
  btRigidBody* b = body.body();
  for (int i = 0; i < pendingCount_; ++i)
    b->applyImpulse(ToBt(pending_[i].impulse), ToBt(pending_[i].at));
  pendingCount_ = 0;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
  float drop = isGrounded ? hitDistance_ - radius : suspensionDistance;
  Vector3 up = mountKnown_ ? up_ : transform().up();
  Vector3 mount = mountKnown_ ? mount_ : transform().position();
  position = mount - up * drop;
  Quaternion base = mountKnown_ ? bodyRotation_ : transform().rotation();
  rotation = base * Quaternion::Euler(std::fmod(spin_, 360.0f), steerAngle, 0);
}

}  // namespace gb
