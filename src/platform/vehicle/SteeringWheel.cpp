#include "platform/vehicle/SteeringWheel.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace gb {

std::vector<SteeringWheel*>& SteeringWheel::All() {
  static std::vector<SteeringWheel*> wheels;
  return wheels;
}

void SteeringWheel::OnEnable() { All().push_back(this); }

void SteeringWheel::OnDisable() {
  std::erase(All(), this);
  // A wheel hidden while turned must not leave the vehicle steering when it shows again.
  angle = 0;
  isPressing = false;
}

void SteeringWheel::Turn(float degrees) {
  if (!isPressing || !isActiveAndEnabled()) return;
  angle = std::clamp(angle + degrees, -maximumSteeringAngle, maximumSteeringAngle);
}

void SteeringWheel::OnPointerDown() {
  isPressing = isActiveAndEnabled();
  lastPointerX_ = Input::mousePosition().x;
}

void SteeringWheel::Update() {
  if (isPressing) {
    // Held with the mouse, the wheel follows the pointer's sideways drag.
    if (Input::GetMouseButton(0)) {
      float x = Input::mousePosition().x;
      Turn((x - lastPointerX_) * dragDegreesPerPixel);
      lastPointerX_ = x;
    }
  } else {
    float back = resetBackSpeed * static_cast<float>(time().deltaTime());
    angle = angle > 0 ? std::max(0.0f, angle - back) : std::min(0.0f, angle + back);
  }
  // The wheel on the screen turns as far as the player has turned it.
  if (auto* rect = gameObject().GetComponent<RectTransform>()) rect->rotation = angle;
}

float SteeringWheel::Input() { return All().empty() ? 0.0f : All().front()->input(); }

}  // namespace gb
