// How the garage writes a vehicle's figures, each with its unit: the stat card and the upgrade
// panel show the same vehicle, so they write it the same way. Speeds follow the speed unit the
// player chose in the settings; the 0-100 km/h time stays a time.
#pragma once

#include <string>

#include "platform/vehicle/VehicleSettings.h"

namespace gb {

class VehicleFigures {
 public:
  /// Miles in one kilometre.
  static constexpr float kMilesPerKilometre = VehicleSettings::kMilesPerKilometre;

  /// "185 km/h" or "115 mph", in whole units.
  static std::string Speed(float kmh, SpeedUnit unit);
  /// "8.6 s".
  static std::string Seconds(float seconds);
  /// "38.5 m", a braking distance.
  static std::string Metres(float metres);
  /// "7.5 / 10", a handling score.
  static std::string OutOfTen(float score);
  /// "233 N·m".
  static std::string Torque(int newtonMetres);
  /// "1637 kg".
  static std::string Weight(int kilograms);

 private:
  static std::string Fixed(float value, int decimals);
};

}  // namespace gb
