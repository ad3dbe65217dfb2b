/*
 * Moves each trail to its wheel's contact side every frame and decides whether it emits. Awake
 * finds the rear wheels and builds their trails when the scene sets no wheels; Update then passes
 * each pair to Follow, which asks Marks for the verdict.
 */
#include "platform/vehicle/Skidmark.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/TrailRenderer.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WheelCollider.h"

namespace gb {
namespace {

constexpr float kAboveRoad = 0.02f;  // m: the mark lies on the road without flickering into it

GameObject& VehicleOf(const WheelCollider& wheel) {
  // The wheel's direct parent is taken as the vehicle, so body and controller must sit on that
  // object.
  Transform* parent = wheel.transform().parent();
  return parent ? parent->gameObject() : wheel.gameObject();
}

}  // namespace

void Skidmark::Awake() {
  // One wheel set by the scene is enough to turn off the automatic wiring for both sides.
  if (leftWheel || rightWheel) return;
  auto wire = [this](const char* wheelName, const char* trailName, Ref<WheelCollider>& wheel,
                     Ref<TrailRenderer>& trail) {
    Transform* mount = transform().Find(wheelName);
    if (!mount) return;
    wheel = mount->gameObject().GetComponent<WheelCollider>();
    // A trail already assigned keeps its own look.
    if (trail) return;
    auto& ribbon = scene().CreateObject(trailName, &transform()).AddComponent<TrailRenderer>();
    ribbon.color = {0.08f, 0.08f, 0.08f, 0.7f};
    ribbon.width = 0.25f;
    ribbon.lifeTime = 4;
    ribbon.minVertexDistance = 0.15f;
    ribbon.emitting = false;
    trail = &ribbon;
  };
  wire("RearLeft", "SkidLeft", leftWheel, skidLeft);
  wire("RearRight", "SkidRight", rightWheel, skidRight);
}

void Skidmark::Update() {
  Follow(leftWheel.get(), skidLeft.get());
  Follow(rightWheel.get(), skidRight.get());
}

void Skidmark::Follow(WheelCollider* wheel, TrailRenderer* trail) {
  if (!trail) return;
  if (!wheel) {
    trail->emitting = false;
    return;
  }
  Vector3 centre;
  Quaternion rotation;
  wheel->GetWorldPose(centre, rotation);
  Vector3 up = VehicleOf(*wheel).transform().up();
  // Uses the vehicle's up axis, since the wheel's own turns as it rolls. A radius of 0.35 puts the
  // trail 0.33 below the centre.
  trail->transform().setPosition(centre - up * (wheel->radius - kAboveRoad));
  trail->emitting = Marks(*wheel);
}

bool Skidmark::Marks(const WheelCollider& wheel) const {
  if (!wheel.isGrounded) return false;
  if (!onlyWhenSkidding) return true;
  GameObject& vehicle = VehicleOf(wheel);
  auto* body = vehicle.GetComponent<Rigidbody>();
  if (!body) return false;
  Vector3 centre;
  Quaternion rotation;
  wheel.GetWorldPose(centre, rotation);
  // The axle does not change with the wheel's spin, so the pose's right axis is the tyre's
  // sideways direction, steering included.
  Vector3 axle = rotation * Vector3::right();
  Vector3 velocity = body->GetPointVelocity(centre);
  float sideways = Vector3::Dot(velocity, axle);
  if (std::abs(sideways) >= slideSpeed) return true;
  auto* controller = vehicle.GetComponent<VehicleController>();
  // Without a controller the full torque is 0, so only sliding can leave a mark.
  float full = controller ? controller->brakeTorque : 0;
  bool hardBraking = full > 0 && wheel.brakeTorque >= hardBrake * full;
  // Removing the sideways part leaves the speed along the road, so brakes held at a standstill
  // draw nothing.
  return hardBraking && (velocity - axle * sideways).magnitude() >= minSpeed;
}

}  // namespace gb
