/*
 * Turns a vehicle's figures into text: floats go through one fixed-decimal formatter, whole
 * figures through std::to_string.
 */
#include "menu/VehicleFigures.h"

#include <cstdio>

namespace gb {

std::string VehicleFigures::Fixed(float value, int decimals) {
  char buffer[48];
  // Even the largest float fits: 39 digits, a sign, a point and one decimal.
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
  return buffer;
}

std::string VehicleFigures::Speed(float kmh, SpeedUnit unit) {
  // Miles are converted before rounding, so the figure is rounded only once.
  return unit == SpeedUnit::MPH ? Fixed(kmh * kMilesPerKilometre, 0) + " mph"
                                : Fixed(kmh, 0) + " km/h";
}

std::string VehicleFigures::Seconds(float seconds) { return Fixed(seconds, 1) + " s"; }
std::string VehicleFigures::Metres(float metres) { return Fixed(metres, 1) + " m"; }
std::string VehicleFigures::OutOfTen(float score) { return Fixed(score, 1) + " / 10"; }
std::string VehicleFigures::Torque(int newtonMetres) {
  return std::to_string(newtonMetres) + " N\u00b7m";
}
std::string VehicleFigures::Weight(int kilograms) { return std::to_string(kilograms) + " kg"; }

}  // namespace gb
