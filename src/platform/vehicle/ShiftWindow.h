// The perfect-shift window of one gear: an engine-speed band given as two offsets below the
// vehicle's maximum engine RPM. The race judges upshifts against it and the dashboard's shift
// lamp lights inside it; both read the same test here.
#pragma once

#include <optional>

namespace gb {

struct ShiftWindow {
  /// Offset of the window's upper edge below the maximum RPM.
  int lowerRPM = 600;
  /// Offset of the window's lower edge below the maximum RPM.
  int higherRPM = 2000;

  float Low(float maxRPM) const { return maxRPM - static_cast<float>(higherRPM); }
  float High(float maxRPM) const { return maxRPM - static_cast<float>(lowerRPM); }
  /// Both edges belong to the window; one whose higherRPM is below its lowerRPM holds nothing.
  bool Contains(float rpm, float maxRPM) const { return rpm >= Low(maxRPM) && rpm <= High(maxRPM); }
};

/// The window that judges a shift out of this state: 0 the launch (first gear, neutral), 1 first
/// gear engaged, 2 to 4 gear indices 1 to 3; none from gear index 4 up.
inline std::optional<int> ShiftWindowIndex(int currentGear, bool neutral) {
  if (currentGear <= 0) return neutral ? 0 : 1;
  if (currentGear <= 3) return currentGear + 1;
  return std::nullopt;
}

}  // namespace gb
