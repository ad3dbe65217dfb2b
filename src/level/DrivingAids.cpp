/*
 * Applies steering, pedal and speed choices directly to the objects the caller passes in. The only
 * state kept is the pair of drag values, so most of the methods are static. The automatic brake is
 * the exact opposite of the gas test, which makes that test the one place deciding when a vehicle
 * may roll freely.
 */
#include "level/DrivingAids.h"

#include <algorithm>

#include "core/PrefKeys.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/vehicle/PedalButton.h"
#include "platform/vehicle/SetControlScheme.h"
#include "platform/vehicle/VehicleController.h"

namespace gb {

void DrivingAids::SelectScheme(PlayerPrefs& prefs, int index) {
  if (index < 0 || index > 2) return;
  prefs.SetInt(keys::Control, index);
  SetControlScheme::Select(index);
}

void DrivingAids::NextScheme(int& position) {
  static constexpr int kCycle[3] = {SetControlScheme::Wheel, SetControlScheme::Buttons,
                                    SetControlScheme::Tilt};
  // A position outside the cycle is pulled to its nearer end: 7 counts as 2, selects tilt and
  // leaves 0 for the next call.
  int step = std::clamp(position, 0, 2);
  SetControlScheme::Select(kCycle[step]);
  position = (step + 1) % 3;
}

void DrivingAids::GasPointer(Rigidbody* driven, bool pressed) const {
  if (driven) driven->drag = pressed ? settings_.pressedDrag : settings_.releasedDrag;
}

// For an externally controlled vehicle its own inputs replace the pedal and axis result, so a
// pressed pedal alone does not count as gas there.
bool DrivingAids::GasGiven(const PedalButton* gasPedal, const VehicleController* driven) {
  // Up/W and a gamepad's trigger give gas as the pedal does: the brake must not pull against
  // them.
  bool gas = (gasPedal && gasPedal->isPressing) || Input::GetAxis("Vertical") > 0;
  // A solution or test driving the vehicle itself brakes on its own inputs.
  if (driven && driven->externalController) gas = driven->gasInput > 0.05f || driven->direction < 0;
  return gas;
}

bool DrivingAids::HoldBrakeUnlessGas(PedalButton* brakePedal, const PedalButton* gasPedal,
                                     const VehicleController* driven) {
  bool braking = !GasGiven(gasPedal, driven);
  if (brakePedal) brakePedal->isPressing = braking;
  return braking;
}

void DrivingAids::ApplySpeedMode(const SpeedMode& mode, VehicleController* driven) {
  if (!driven) return;
  driven->maxSpeed = mode.maxSpeed;
  // Testing one torque is enough because ParseSpeedModes accepts both or neither. A mode without
  // them leaves the vehicle's present torques as they are.
  if (mode.engineTorque) {
    driven->engineTorque = *mode.engineTorque;
    driven->brakeTorque = *mode.brakeTorque;
  }
}

}  // namespace gb
