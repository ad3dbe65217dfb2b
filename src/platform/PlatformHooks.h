// Where the platform must ask the game: one record, filled by the application, provided to the
// engine through its service locator and checked at launch. A component finds it through
// PlatformHooks::Of; an engine without the record (the platform's own tests and tools) runs
// with no game rules at all.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/vehicle/ShiftWindow.h"

namespace gb {

class Engine;
class VehicleController;

struct PlatformHooks {
  /// The freeze rule: true freezes the vehicle (kinematic body, no physics step).
  std::function<bool(const VehicleController&)> freezeVehicle;
  /// After GearShiftUp has started a change, while the gear being left is still current: a race
  /// judges the shift here.
  std::function<void(VehicleController&)> gearShiftedUp;
  /// The driving camera entered (true) or left (false) its hood view.
  std::function<void(bool active)> dashboardView;
  /// The gear lever asks for voice cue `cue`.
  std::function<void(int cue)> voiceCue;
  /// The player's driven vehicle, or null.
  std::function<VehicleController*()> drivenVehicle;
  /// In a race, the perfect-shift window of window index `index` (the dashboard's RPM gauge);
  /// none outside races.
  std::function<std::optional<ShiftWindow>(int index)> shiftWindow;
  /// The dashboard saw the engine inside the shift window in gear for the first time.
  std::function<void()> shiftWindowReached;

  /// The names of the hooks left empty, in declaration order.
  std::vector<std::string> Missing() const;
  /// Throws std::logic_error naming every empty hook: the game must provide them all.
  void CheckComplete() const;

  /// The record the engine was given, or null.
  static const PlatformHooks* Of(const Engine& engine);
  /// The record of the running engine, or null when none runs or it has none.
  static const PlatformHooks* Current();
};

}  // namespace gb
