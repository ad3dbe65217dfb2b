#include "platform/vehicle/DashboardButton.h"

#include <algorithm>
#include <cmath>

#include "platform/PlatformHooks.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleRegistry.h"

namespace gb {

namespace {
/// Every lever move caps the vehicle here, whatever speed mode was in force.
constexpr float kLeverMaxSpeed = 120;
/// A brake-like drag while the gear goes in, so the vehicle does not lurch the other way...
constexpr float kLeverHoldDrag = 10;
/// ...and the nearly free roll it gets back a second later.
constexpr float kLeverReleasedDrag = 0.02f;
constexpr double kLeverHoldSeconds = 1.0;
constexpr int kLeverVoiceCue = 1;

void Toggle(IndicatorState& state, IndicatorState side) {
  state = state == side ? IndicatorState::Off : side;
}
}  // namespace

void DashboardButton::Bind(ClassBinder<DashboardButton>& b) {
  b.field("_buttonType", &DashboardButton::_buttonType);
  b.field("gearDirection", &DashboardButton::gearDirection);
  b.field("startValue", &DashboardButton::startValue);
  b.op("OnClicked", &DashboardButton::OnClicked);
  b.op("ChangeGear", &DashboardButton::ChangeGear);
  b.op("GearChangerBreak", &DashboardButton::GearChangerBreak);
}

void DashboardButton::Start() {
  if (_buttonType != DashboardButtonType::GearLever) return;
  lever_ = gameObject().GetComponent<Slider>();
  if (!lever_) return;
  leverValue_ = lever_->value();
  lever_->setValue(startValue);
  WatchLever();
}

void DashboardButton::Update() { WatchLever(); }

void DashboardButton::WatchLever() {
  if (!lever_ || lever_->value() == leverValue_) return;
  leverValue_ = lever_->value();
  ChangeGear(leverValue_);
}

void DashboardButton::OnClicked() {
  VehicleController* car = VehicleRegistry::activePlayerVehicle();
  if (!car) return;
  switch (_buttonType) {
    case DashboardButtonType::GearUp:
      car->GearShiftUp();
      break;
    case DashboardButtonType::GearDown:
      car->GearShiftDown();
      break;
    case DashboardButtonType::GearLever:
      break;  // the lever is dragged, not pressed
    case DashboardButtonType::HeadLights:
      car->headLightsOn = !car->headLightsOn;
      break;
    case DashboardButtonType::LeftIndicator:
      Toggle(car->indicatorsOn, IndicatorState::Left);
      break;
    case DashboardButtonType::RightIndicator:
      Toggle(car->indicatorsOn, IndicatorState::Right);
      break;
    case DashboardButtonType::HazardLights:
      Toggle(car->indicatorsOn, IndicatorState::All);
      break;
  }
}

Rigidbody* DashboardButton::LeverHeldBody() const {
  // The body the driving camera follows; without a camera, the player's vehicle, which is what
  // a camera would follow.
  VehicleCamera* camera = scene().FindObjectOfType<VehicleCamera>();
  VehicleController* car = camera ? camera->target() : VehicleRegistry::activePlayerVehicle();
  return car ? car->rigid() : nullptr;
}

void DashboardButton::ChangeGear(float value) {
  VehicleController* car = VehicleRegistry::activePlayerVehicle();
  if (!car) return;
  int position = static_cast<int>(std::ceil(3.0f * std::clamp(value, 0.0f, 1.0f)));
  if (position == gearDirection) return;
  gearDirection = position;
  car->semiAutomaticGear = true;
  car->maxSpeed = kLeverMaxSpeed;
  car->ShiftTo(position == 0 ? 0 : -1);
  car->neutralGear = false;
  if (Rigidbody* body = LeverHeldBody()) {
    body->drag = kLeverHoldDrag;
    body->isKinematic = false;
  }
  Invoke("GearChangerBreak", kLeverHoldSeconds);
  // The game plays the lever's voice cue; without the game's hooks the lever is silent.
  if (const PlatformHooks* hooks = PlatformHooks::Of(engine()); hooks && hooks->voiceCue)
    hooks->voiceCue(kLeverVoiceCue);
  // Reverse lets the chase view turn round to look where the vehicle now goes.
  if (position >= 1) VehicleCamera::isCameraMove = true;
}

void DashboardButton::GearChangerBreak() {
  if (Rigidbody* body = LeverHeldBody()) body->drag = kLeverReleasedDrag;
}

}  // namespace gb
