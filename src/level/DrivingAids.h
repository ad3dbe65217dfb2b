// The driving aids the level controllers share: the steering scheme chosen or cycled, the gas
// pedal's drag while pressed, the brake held whenever no gas is given, and a speed mode put on
// the driven vehicle. The controller keeps its named fields and buttons and hands them in.
#pragma once

#include "level/SpeedModes.h"

namespace gb {

class PedalButton;
class PlayerPrefs;
class Rigidbody;
class VehicleController;

class DrivingAids {
 public:
  struct Settings {
    /// The driven vehicle's linear drag while the gas pedal is pressed and once it is let go.
    float pressedDrag = 0.05f;
    float releasedDrag = 2;
  };

  explicit DrivingAids(Settings settings) : settings_(settings) {}

  /// Controls(index): for 0, 1, 2 stores "Control" and selects that scheme (buttons, tilt,
  /// wheel); other values do nothing.
  static void SelectScheme(PlayerPrefs& prefs, int index);
  /// ControlChanger: steering wheel, buttons, tilt, and round again; `position` is the
  /// controller's place in the cycle.
  static void NextScheme(int& position);
  /// Pointer_Down and Pointer_Up of the gas pedal: the driven vehicle's drag.
  void GasPointer(Rigidbody* driven, bool pressed) const;
  /// Gas is given by the gas pedal, by Up/W or a gamepad's trigger; a vehicle driven by a
  /// solution or a test gives it by its own inputs (reversing counts as gas).
  static bool GasGiven(const PedalButton* gasPedal, const VehicleController* driven);
  /// The automatic brake: the brake pedal held while no gas is given. True while it holds, so
  /// the caller can light the brake lights.
  static bool HoldBrakeUnlessGas(PedalButton* brakePedal, const PedalButton* gasPedal,
                                 const VehicleController* driven);
  /// The mode's top speed and, when it has them, its engine and brake torques.
  static void ApplySpeedMode(const SpeedMode& mode, VehicleController* driven);

 private:
  Settings settings_;
};

}  // namespace gb
