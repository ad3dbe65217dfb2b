// The three speed modes of the speed selector (normal, medium, high) as data/speed_modes.json
// tunes them: the top speed each allows, the engine and brake torques it sets (a mode without
// them leaves the vehicle's own) and the banner it shows.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gb {

struct SpeedMode {
  float maxSpeed = 0;  ///< km/h
  std::optional<float> engineTorque, brakeTorque;
  std::string banner;
};

/// Reads and checks the file: exactly three modes, each with a positive maxSpeed and a banner,
/// and engineTorque and brakeTorque both or neither. A fault throws DataError naming the file,
/// the mode and the field: the scene does not load.
std::vector<SpeedMode> LoadSpeedModes(const std::filesystem::path& file);
std::vector<SpeedMode> ParseSpeedModes(const std::string& text, const std::string& file);

}  // namespace gb
