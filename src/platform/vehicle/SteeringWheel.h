// The on-screen steering wheel of the steering-wheel scheme: the player turns it while holding
// it, and it springs back to the centre once let go. Its turn, as a share of its full lock, is
// the steering input.
#pragma once

#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class SteeringWheel : public Component {
 public:
  float maximumSteeringAngle = 270;  ///< degrees of wheel turn for full lock, either way
  float resetBackSpeed = 540;        ///< degrees per second back to the centre once let go
  float angle = 0;                   ///< degrees, positive to the right
  bool isPressing = false;
  /// Degrees the held wheel turns per screen pixel the mouse moves sideways.
  float dragDegreesPerPixel = 1.5f;

  void OnPointerDown();
  void OnPointerUp() { isPressing = false; }
  /// Turns the held wheel by `degrees` (a drag round its centre), within its lock; a hidden
  /// wheel cannot be held.
  void Turn(float degrees);
  /// −1 full left … 1 full right.
  float input() const { return maximumSteeringAngle > 0 ? angle / maximumSteeringAngle : 0.0f; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  /// The input of the first shown wheel, 0 when none is shown.
  static float Input();

  static void Bind(ClassBinder<SteeringWheel>& b) {
    b.field("maximumSteeringAngle", &SteeringWheel::maximumSteeringAngle);
    b.field("resetBackSpeed", &SteeringWheel::resetBackSpeed);
    b.field("angle", &SteeringWheel::angle);
    b.field("isPressing", &SteeringWheel::isPressing);
    b.field("dragDegreesPerPixel", &SteeringWheel::dragDegreesPerPixel);
    b.op("OnPointerDown", &SteeringWheel::OnPointerDown);
    b.op("OnPointerUp", &SteeringWheel::OnPointerUp);
    b.op("Turn", &SteeringWheel::Turn);
  }

 private:
  static std::vector<SteeringWheel*>& All();
  /// Where the mouse was across the screen when the held wheel last turned.
  float lastPointerX_ = 0;
};

}  // namespace gb
