// The race's fixed rules as plain functions: the verdict on a shift, the opponent's gear by
// speed, its top-speed cap by the try counter, and the race clock's text.
#pragma once

#include <optional>
#include <string>

#include "platform/vehicle/ShiftWindow.h"

namespace gb {

enum class ShiftVerdict { Perfect, Early, Late };

/// Inside the window (edges included) perfect, below it early, above it late.
inline ShiftVerdict JudgeShift(float rpm, float maxRPM, ShiftWindow window) {
  if (rpm <= window.High(maxRPM) && rpm >= window.Low(maxRPM)) return ShiftVerdict::Perfect;
  if (rpm < window.Low(maxRPM)) return ShiftVerdict::Early;
  return ShiftVerdict::Late;
}

/// The opponent's gear index forced at this speed (km/h); below 40 km/h its own gearbox decides.
inline std::optional<int> OpponentGear(float kmh) {
  if (kmh < 40) return std::nullopt;
  if (kmh < 80) return 1;
  if (kmh < 120) return 2;
  if (kmh < 160) return 3;
  return 4;
}

/// What one race start makes of the stored try counter: the counter to store back and the
/// opponent's top speed (km/h), none meaning its own.
struct OpponentCap {
  int playCount = 0;
  std::optional<float> maxSpeed;
};
inline OpponentCap OpponentCapFor(int tries) {
  int playCount = tries + 1;
  if (playCount <= 2) return {playCount, 200.0f};
  if (playCount == 3) return {playCount, 500.0f};
  return {0, std::nullopt};
}

/// Elapsed race time as minutes, colon, seconds with two decimals: "0:00.00", "1:05.25"; a
/// negative time (a clock read before the start) shows as the start.
std::string RaceClockText(double seconds);

}  // namespace gb
