// Settings every vehicle shares for the whole run: the gearbox kind and the speed unit the
// dashboard shows. The mode controllers switch the gearbox when they are created.
#pragma once

#include <array>

#include "platform/engine/FieldTraits.h"

namespace gb {

enum class SpeedUnit { KMH, MPH };
template <>
struct EnumNames<SpeedUnit> {
  static constexpr std::array names{"KMH", "MPH"};
};

struct VehicleSettings {
  static constexpr float kMilesPerKilometre = 1 / 1.609344f;

  /// Vehicles change forward gears by themselves, up at 90 % and down below 45 % of the redline.
  bool useAutomaticGear = true;
  SpeedUnit speedUnit = SpeedUnit::KMH;

  static VehicleSettings& Instance();
  /// Back to the start-of-run values (tests).
  static void Reset() { Instance() = VehicleSettings{}; }
};

}  // namespace gb
