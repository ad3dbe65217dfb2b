// The shift windows of one race level: five windows (the launch, then the shifts out of gear
// indices 0 to 3), each a pair of offsets below the vehicle's maximum engine RPM, and the engine
// speed the engine drops to after every judged shift. Authored in data/race/level_shifts.json.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/vehicle/ShiftWindow.h"

namespace gb {

struct LevelShift {
  static constexpr size_t kWindows = 5;

  std::vector<int> lowerRPM;
  std::vector<int> higherRPM;
  int negativeRPM = 0;

  /// Window `index` (0..4) of this record.
  ShiftWindow Window(int index) const;
};

/// A fault in the shift data; the text names the file, the record and the field.
struct LevelShiftError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Reads every record of `file`. Each needs five entries in both lists and offsets below
/// `maxEngineRPM` (the lowest redline of the vehicles that race), an after-shift RPM above 0 and
/// below it. A window whose higher offset is below its lower one is allowed: it holds no engine
/// speed, so every shift in it is early or late.
std::vector<LevelShift> LoadLevelShifts(const std::filesystem::path& file, float maxEngineRPM);
std::vector<LevelShift> ParseLevelShifts(const std::string& text, const std::string& file,
                                         float maxEngineRPM);

}  // namespace gb
