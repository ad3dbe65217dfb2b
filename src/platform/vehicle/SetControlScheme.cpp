#include "platform/vehicle/SetControlScheme.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/vehicle/SteeringWheel.h"

namespace gb {

int SetControlScheme::controlScheme = SetControlScheme::Buttons;

namespace {
/// The axis a device's motion sensor holds while tilting steers: −1 tilted fully left … 1 right.
constexpr const char* kTiltAxis = "Tilt";

void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}
}  // namespace

std::vector<SetControlScheme*>& SetControlScheme::All() {
  static std::vector<SetControlScheme*> selectors;
  return selectors;
}

void SetControlScheme::OnEnable() {
  All().push_back(this);
  Apply();
}

void SetControlScheme::OnDisable() { std::erase(All(), this); }

void SetControlScheme::Select(int scheme) {
  if (scheme < Buttons || scheme > Wheel) return;
  controlScheme = scheme;
  for (SetControlScheme* selector : All()) selector->Apply();
}

void SetControlScheme::Apply() {
  // Hidden steering buttons and wheels drop out of the inputs: the vehicle only reads shown ones.
  Show(steeringButtons, controlScheme == Buttons);
  Show(tiltControls, controlScheme == Tilt);
  Show(steeringWheel, controlScheme == Wheel);
}

void SetControlScheme::AddPlayerInput(VehicleRegistry::Inputs& inputs) {
  float steer = Input::GetAxis("Horizontal");
  if (controlScheme == Tilt) steer += Input::GetAxis(kTiltAxis);
  if (controlScheme == Wheel) steer += SteeringWheel::Input();
  inputs.steer = std::clamp(inputs.steer + steer, -1.0f, 1.0f);
  float pedal = Input::GetAxis("Vertical");
  inputs.gas = std::max(inputs.gas, pedal);
  inputs.brake = std::max(inputs.brake, -pedal);
  if (Input::GetKey("space")) inputs.brake = 1;
}

}  // namespace gb
