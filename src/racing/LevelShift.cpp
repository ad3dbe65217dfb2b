/*
 * Turns the JSON text of the shift windows into checked records and hands out single windows from
 * them. LoadLevelShifts reads the whole file into memory and passes it to ParseLevelShifts, which
 * runs both offset lists of each record through ReadOffsets. The first fault throws a
 * LevelShiftError, so a caller gets the complete list of records or none.
 */
#include "racing/LevelShift.h"

#include <cassert>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace gb {

// The index must already be in range: with NDEBUG defined the assert is gone and the vector access
// checks nothing.
ShiftWindow LevelShift::Window(int index) const {
  assert(index >= 0 && static_cast<size_t>(index) < lowerRPM.size() &&
         static_cast<size_t>(index) < higherRPM.size() &&
         "A shift record is checked at load to hold every window index.");
  size_t i = static_cast<size_t>(index);
  return {lowerRPM[i], higherRPM[i]};
}

namespace {

std::vector<int> ReadOffsets(const nlohmann::json& record, const char* field,
                             const std::string& where, float maxEngineRPM) {
  // Always throws, so each check below can rely on the ones before it having passed.
  auto fail = [&](const std::string& what) {
    throw LevelShiftError(where + ", field \"" + field + "\": " + what);
  };
  // The presence test has to come first: the record is const, so operator[] cannot add a missing
  // field and requires it to exist.
  if (!record.contains(field) || !record[field].is_array())
    fail("expected a list of " + std::to_string(LevelShift::kWindows) + " whole RPM offsets");
  const nlohmann::json& list = record[field];
  // A longer list is accepted; its extra entries go through the same checks and are kept.
  if (list.size() < LevelShift::kWindows)
    fail("expected " + std::to_string(LevelShift::kWindows) +
         " entries (the launch and four shifts), got " + std::to_string(list.size()));
  std::vector<int> offsets;
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i].is_number_integer()) fail("entry " + std::to_string(i) + " is not a whole number");
    int offset = list[i].get<int>();
    // With a maximum of 7000, offsets 0 to 6999 pass and 7000 fails, so the maximum minus an
    // offset stays above zero.
    if (offset < 0 || static_cast<float>(offset) >= maxEngineRPM)
      fail("entry " + std::to_string(i) + " is " + std::to_string(offset) +
           ", expected 0 or more and below the lowest maximum engine RPM of the race vehicles (" +
           std::to_string(static_cast<int>(maxEngineRPM)) + ")");
    offsets.push_back(offset);
  }
  return offsets;
}

}  // namespace

std::vector<LevelShift> ParseLevelShifts(const std::string& text, const std::string& file,
                                         float maxEngineRPM) {
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw LevelShiftError(file + ": not valid JSON: " + e.what());
  }
  if (!j.is_object() || !j.contains("levels") || !j["levels"].is_array())
    throw LevelShiftError(file + ": expected an object with a \"levels\" list");
  // An empty "levels" list is no error and gives an empty result.
  std::vector<LevelShift> records;
  for (size_t n = 0; n < j["levels"].size(); ++n) {
    const nlohmann::json& record = j["levels"][n];
    std::string where = file + ", level record " + std::to_string(n);
    if (!record.is_object()) throw LevelShiftError(where + ": expected an object");
    LevelShift shift;
    shift.lowerRPM = ReadOffsets(record, "lowerRPM", where, maxEngineRPM);
    shift.higherRPM = ReadOffsets(record, "higherRPM", where, maxEngineRPM);
    if (!record.contains("negativeRPM") || !record["negativeRPM"].is_number_integer())
      throw LevelShiftError(where + ", field \"negativeRPM\": expected a whole engine speed");
    shift.negativeRPM = record["negativeRPM"].get<int>();
    // Zero is refused here, though it is a valid offset, because this is an engine speed and not a
    // distance below the maximum.
    if (shift.negativeRPM <= 0 || static_cast<float>(shift.negativeRPM) >= maxEngineRPM)
      throw LevelShiftError(where +
                            ", field \"negativeRPM\": " + std::to_string(shift.negativeRPM) +
                            " is not between 0 and the lowest maximum engine RPM (" +
                            std::to_string(static_cast<int>(maxEngineRPM)) + ")");
    records.push_back(std::move(shift));
  }
  return records;
}

std::vector<LevelShift> LoadLevelShifts(const std::filesystem::path& file, float maxEngineRPM) {
  std::ifstream in(file);
  if (!in) throw LevelShiftError(file.string() + ": cannot read the shift windows");
  std::stringstream text;
  text << in.rdbuf();
  return ParseLevelShifts(text.str(), file.string(), maxEngineRPM);
}

}  // namespace gb
