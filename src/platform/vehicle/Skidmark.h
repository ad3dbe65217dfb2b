// Skid trails of two wheels: every frame each trail is moved to where its wheel touches the
// road, and emits while the wheel is on the ground (left trail with the left wheel, right with
// the right). With onlyWhenSkidding the wheel must also be sliding or braking hard, so a
// vehicle driving calmly leaves no marks.
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/TrailRenderer.h"
#include "platform/vehicle/WheelCollider.h"

namespace gb {

class Skidmark : public Component {
 public:
  Ref<WheelCollider> leftWheel, rightWheel;
  Ref<TrailRenderer> skidLeft, skidRight;
  bool onlyWhenSkidding = false;
  float slideSpeed = 1.5f;  ///< m/s sideways at the tyre that counts as sliding
  float hardBrake = 0.6f;   ///< share of the vehicle's full brake torque that counts as hard
  float minSpeed = 1.5f;    ///< m/s along the road below which a braking wheel leaves no mark

  /// Without wheels set, the component watches the vehicle's "RearLeft" and "RearRight" wheels
  /// and gives each a dark trail of its own.
  void Awake() override;
  void Update() override;

  /// Whether `wheel` would mark the road now under the rule above.
  bool Marks(const WheelCollider& wheel) const;

  static void Bind(ClassBinder<Skidmark>& b) {
    b.field("leftWheel", &Skidmark::leftWheel);
    b.field("rightWheel", &Skidmark::rightWheel);
    b.field("skidLeft", &Skidmark::skidLeft);
    b.field("skidRight", &Skidmark::skidRight);
    b.field("onlyWhenSkidding", &Skidmark::onlyWhenSkidding);
    b.field("slideSpeed", &Skidmark::slideSpeed);
    b.field("hardBrake", &Skidmark::hardBrake);
    b.field("minSpeed", &Skidmark::minSpeed);
  }

 private:
  void Follow(WheelCollider* wheel, TrailRenderer* trail);
};

}  // namespace gb
