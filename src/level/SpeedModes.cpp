/*
 * Turns a JSON text into a list of exactly three speed modes, checking each field before it is
 * read. The loader only fetches the file's text and passes it to the parser with the path, which
 * then starts the error messages. The first bad field throws DataError, so a caller gets a
 * complete list or none.
 */
#include "level/SpeedModes.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/LoadContext.h"

namespace gb {
namespace {

constexpr size_t kModeCount = 3;

// A missing field gives an empty optional, while a field that is present but null is rejected as
// not a number.
std::optional<float> Torque(const nlohmann::json& mode, const char* field,
                            const std::string& where) {
  if (!mode.contains(field)) return std::nullopt;
  const nlohmann::json& v = mode[field];
  // The type is tested first because get on a text would throw the JSON library's own error
  // instead of DataError. Zero is refused as well.
  if (!v.is_number() || v.get<float>() <= 0)
    throw DataError(where + ": field '" + field + "' must be a positive number, got " + v.dump());
  return v.get<float>();
}

}  // namespace

std::vector<SpeedMode> ParseSpeedModes(const std::string& text, const std::string& file) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  // With exceptions turned off, a failed parse shows up only as a discarded value.
  if (j.is_discarded()) throw DataError(file + ": not valid JSON");
  if (!j.is_object() || !j.contains("speedModes") || !j["speedModes"].is_array() ||
      j["speedModes"].size() != kModeCount)
    throw DataError(file + ": 'speedModes' must list exactly " + std::to_string(kModeCount) +
                    " modes (normal, medium, high)");
  std::vector<SpeedMode> modes;
  for (size_t n = 0; n < kModeCount; ++n) {
    const nlohmann::json& m = j["speedModes"][n];
    std::string where = file + ": speed mode " + std::to_string(n);
    if (!m.is_object()) throw DataError(where + " must be an object, got " + m.dump());
    SpeedMode mode;
    if (!m.contains("maxSpeed") || !m["maxSpeed"].is_number() || m["maxSpeed"].get<float>() <= 0)
      throw DataError(where + ": field 'maxSpeed' must be a positive number of km/h");
    mode.maxSpeed = m["maxSpeed"].get<float>();
    if (!m.contains("banner") || !m["banner"].is_string())
      throw DataError(where + ": field 'banner' must be a text");
    mode.banner = m["banner"].get<std::string>();
    mode.engineTorque = Torque(m, "engineTorque", where);
    mode.brakeTorque = Torque(m, "brakeTorque", where);
    // A mode with an engineTorque of 400 and no brakeTorque stops here.
    // DrivingAids::ApplySpeedMode relies on this when it reads both after testing one.
    if (mode.engineTorque.has_value() != mode.brakeTorque.has_value())
      throw DataError(where + ": fields 'engineTorque' and 'brakeTorque' come together");
    modes.push_back(std::move(mode));
  }
  return modes;
}

std::vector<SpeedMode> LoadSpeedModes(const std::filesystem::path& file) {
  std::ifstream in(file);
  // Without this check an unreadable file would give an empty text and be reported as invalid
  // JSON.
  if (!in) throw DataError(file.string() + ": cannot read the speed modes");
  std::stringstream text;
  text << in.rdbuf();
  return ParseSpeedModes(text.str(), file.string());
}

}  // namespace gb
