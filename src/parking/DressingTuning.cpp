/*
 * Turns the dressing's JSON text into a DressingTuning, or throws a DataError that names the file
 * and the field at fault. LoadDressingTuning reads the file and passes its text to
 * ParseDressingTuning, which goes through the sections with one Reader. In each section the key
 * set is checked before any value is read, and the lower limits given here keep the layout's
 * divisions and loops within bounds.
 */
#include "parking/DressingTuning.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/FloatText.h"
#include "platform/engine/JsonFile.h"
#include "platform/engine/LoadContext.h"

namespace gb {
namespace {

// Every distance of the dressing is a few hundred metres at most.
constexpr double kMaxDistance = 1000;

// The top level has an empty field, so its keys stand alone: "margin", but "kerb.offset" inside a
// section.
std::string Name(const std::string& field, const std::string& key) {
  return field.empty() ? key : field + "." + key;
}

// Holds the file name by reference, so the string must outlive the Reader.
struct Reader {
  const std::string& file;
  [[noreturn]] void fail(const std::string& field, const std::string& expected) const {
    throw DataError(file + ": " + field + ": expected " + expected);
  }
  // Has to run before any key of j is read: operator[] on a const json object requires the key to
  // exist. Unknown keys are reported before missing ones, so a misspelt key is named as it was
  // written. Returns j itself, so the caller can check a section and bind it in one step.
  const nlohmann::json& object(const nlohmann::json& j, const std::string& field,
                               std::initializer_list<const char*> keys) const {
    if (!j.is_object()) fail(field, "an object, got " + JsonExcerpt(j));
    for (auto& [key, value] : j.items()) {
      bool known = false;
      std::string list;
      for (const char* k : keys) {
        known = known || key == k;
        list += (list.empty() ? "" : ", ") + std::string(k);
      }
      if (!known) fail(Name(field, key), "one of the keys " + list);
    }
    for (const char* k : keys)
      if (!j.contains(k)) fail(Name(field, k), "a value (the key is missing)");
    return j;
  }
  // Expects object() to have confirmed the key. The range is checked in double, and the value is
  // narrowed to float only afterwards.
  float number(const nlohmann::json& j, const char* key, const std::string& field, double low,
               double high = kMaxDistance) const {
    double out = 0;
    std::string name = Name(field, key);
    if (!JsonToNumber(j[key], low, high, out))
      fail(name, "a number from " + FloatText(low) + " to " + FloatText(high) + ", got " +
                     JsonExcerpt(j[key]));
    return static_cast<float>(out);
  }
  std::string model(const nlohmann::json& v, const std::string& field) const {
    if (!v.is_string() || v.get<std::string>().empty())
      fail(field, "a model name, got " + JsonExcerpt(v));
    return v.get<std::string>();
  }
  DressingBand band(const nlohmann::json& j, const std::string& field, bool scaled) const {
    // For a band that is not scaled, "scale" counts as an unknown key and is refused; minScale and
    // maxScale then keep the defaults of DressingBand.
    if (scaled)
      object(j, field, {"models", "near", "far", "spacing", "scale"});
    else
      object(j, field, {"models", "near", "far", "spacing"});
    DressingBand b;
    // An empty list is refused because the planner draws a random index into it for each piece.
    if (!j["models"].is_array() || j["models"].empty())
      fail(field + ".models", "a list of model names");
    for (size_t k = 0; k < j["models"].size(); ++k)
      b.models.push_back(model(j["models"][k], field + ".models[" + std::to_string(k) + "]"));
    b.near = number(j, "near", field, 0);
    // The near distance is the lower limit here, so near 12 with far 10 fails and the planner's
    // random range is never reversed.
    b.far = number(j, "far", field, b.near);
    // The planner steps along the outline by at least this much per piece, so a minimum above zero
    // makes its loop end even for models of radius 0.
    b.spacing = number(j, "spacing", field, 0.5);
    if (scaled) {
      const auto& s = j["scale"];
      if (!s.is_array() || s.size() != 2) fail(field + ".scale", "[smallest, largest]");
      double low = 0, high = 0;
      // The second test uses the low that the first has just filled in, so their order matters:
      // [0.8, 1.2] passes, [1.2, 0.8] does not.
      if (!JsonToNumber(s[0], 0.1, 10, low) || !JsonToNumber(s[1], low, 10, high))
        fail(field + ".scale", "[smallest, largest] from 0.1 to 10, got " + JsonExcerpt(s));
      b.minScale = static_cast<float>(low);
      b.maxScale = static_cast<float>(high);
    }
    return b;
  }
};

}  // namespace

DressingTuning ParseDressingTuning(const std::string& text, const std::string& file) {
  Reader r{file};
  nlohmann::json j = ParseJsonText(text, file);
  r.object(j, "",
           {"margin", "showcaseClearance", "chaseCameraReach", "kerb", "lamps", "trees",
            "buildings", "road"});
  DressingTuning t;
  t.margin = r.number(j, "margin", "", 0);
  t.showcaseClearance = r.number(j, "showcaseClearance", "", 0);
  t.chaseCameraReach = r.number(j, "chaseCameraReach", "", 0);
  const auto& kerb = r.object(j["kerb"], "kerb", {"model", "offset", "segment"});
  t.kerbModel = r.model(kerb["model"], "kerb.model");
  t.kerbOffset = r.number(kerb, "offset", "kerb", 0);
  // The planner divides the kerb's perimeter by this, so it must stay above zero; the minimum also
  // limits the number of steps.
  t.kerbSegment = r.number(kerb, "segment", "kerb", 0.5);
  const auto& lamps = r.object(j["lamps"], "lamps", {"model", "offset", "spacing"});
  t.lampModel = r.model(lamps["model"], "lamps.model");
  t.lampOffset = r.number(lamps, "offset", "lamps", 0);
  // Also a divisor: a 100 m lamp line with spacing 20 gets 5 posts.
  t.lampSpacing = r.number(lamps, "spacing", "lamps", 1);
  t.trees = r.band(j["trees"], "trees", true);
  t.buildings = r.band(j["buildings"], "buildings", false);
  const auto& road = r.object(j["road"], "road", {"z", "halfWidth", "halfLength", "gap"});
  // A coordinate rather than a distance, so unlike the other numbers it may be negative.
  t.roadZ = r.number(road, "z", "road", -kMaxDistance);
  t.roadHalfWidth = r.number(road, "halfWidth", "road", 0);
  t.roadHalfLength = r.number(road, "halfLength", "road", 0);
  t.roadGap = r.number(road, "gap", "road", 0);
  return t;
}

DressingTuning LoadDressingTuning(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DataError(file.string() + ": the parking dressing's tuning cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  return ParseDressingTuning(text.str(), file.string());
}

}  // namespace gb
