#include "offroad/CoursePropReplacement.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "ambience/Replacer.h"
#include "offroad/OffroadCourse.h"
#include "platform/device/Device.h"
#include "platform/engine/Bindings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/prefs/PlayerPrefs.h"

namespace gb {
namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what) {
  throw std::runtime_error(file.string() + ": " + what);
}

/// A number as the course files write it: whole numbers without a point, others to 1/1000.
Json Number(float v) {
  double rounded = std::round(static_cast<double>(v) * 1000.0) / 1000.0;
  if (rounded == std::floor(rounded) && std::abs(rounded) < 1e9)
    return static_cast<long long>(rounded);
  return rounded;
}

bool Inline(const Json& j);

bool HoldsObjects(const Json& array) {
  for (const Json& e : array)
    if (e.is_object()) return true;
  return false;
}

/// Objects in a list, and objects holding such lists, break across lines; the rest stays on one.
bool Inline(const Json& j) {
  if (j.is_array()) return !HoldsObjects(j);
  if (!j.is_object()) return true;
  for (const auto& [key, value] : j.items())
    if ((value.is_array() && HoldsObjects(value)) || (value.is_object() && !Inline(value)))
      return false;
  return true;
}

void Write(std::ostream& out, const Json& j, int depth, bool top) {
  std::string pad(static_cast<size_t>(depth) * 2, ' '),
      inner(static_cast<size_t>(depth + 1) * 2, ' ');
  if (!top && Inline(j)) {
    if (j.is_object()) {
      out << '{';
      bool first = true;
      for (const auto& [key, value] : j.items()) {
        out << (first ? "" : ", ") << Json(key).dump() << ": ";
        Write(out, value, depth, false);
        first = false;
      }
      out << '}';
    } else if (j.is_array()) {
      out << '[';
      for (size_t k = 0; k < j.size(); ++k) {
        out << (k ? ", " : "");
        Write(out, j[k], depth, false);
      }
      out << ']';
    } else {
      out << j.dump();
    }
    return;
  }
  bool object = j.is_object();
  out << (object ? "{\n" : "[\n");
  size_t k = 0;
  for (const auto& [key, value] : j.items()) {
    out << inner;
    if (object) out << Json(key).dump() << ": ";
    Write(out, value, depth + 1, false);
    out << (++k < j.size() ? ",\n" : "\n");
  }
  out << pad << (object ? '}' : ']');
}

struct Placeholder {
  size_t index;  ///< in the file's objects
  bool hasSize;
};

}  // namespace

int ReplaceCourseProps(const std::filesystem::path& file, const std::string& placeholderKind,
                       const std::string& replacementKind, const std::filesystem::path& gameData) {
  // The engine's own reader checks the course first, so a fault is named as the game names it.
  OffroadCourse course = LoadOffroadCourse(file);
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  Json j = Json::parse(text.str());
  for (const std::string* kind : {&placeholderKind, &replacementKind})
    if (*kind == "bridge")
      Fail(file, "a bridge runs between two points and cannot be swapped by place");

  // The scene the Replacer works in: the placeholders under one parent, a fresh replacement
  // for each under another, and the course's objects as the target.
  BindingRegistry registry;
  std::unique_ptr<PlayerPrefs> prefs = PlayerPrefs::InMemory();
  Device device;
  EngineSettings settings;
  settings.dataDir = gameData;
  Engine engine(settings, registry, *prefs, device);
  Scene scene(engine, -1, "replace-props");
  GameObject& source = scene.CreateObject("Placeholders");
  GameObject& spares = scene.CreateObject("Replacements");
  GameObject& target = scene.CreateObject("Course");
  std::vector<Placeholder> placeholders;
  for (size_t k = 0; k < course.objects.size(); ++k) {
    const CourseObject& o = course.objects[k];
    if (o.kind != placeholderKind) continue;
    GameObject& stand = scene.CreateObject("Placeholder", &source.transform());
    stand.transform().localPosition = o.position;
    stand.transform().localRotation = Quaternion::Euler(0, o.yaw, 0);
    stand.transform().localScale = o.size;
    scene.CreateObject(replacementKind, &spares.transform());
    placeholders.push_back({k, j["objects"][k].contains("size")});
  }
  if (placeholders.empty()) Fail(file, "objects: no object of kind '" + placeholderKind + "'");
  auto& replacer = scene.CreateObject("Replacer").AddComponent<Replacer>();
  replacer.Source = &source;
  replacer.Replacements = &spares;
  replacer.Target = &target;
  replacer.Name = replacementKind;
  int replaced = replacer.ReplaceAll();

  for (int i = 0; i < replaced; ++i) {
    const Placeholder& p = placeholders[static_cast<size_t>(i)];
    const Transform& placed = *target.transform().GetChild(i);
    const CourseObject& was = course.objects[p.index];
    Json entry;
    entry["kind"] = replacementKind;
    Vector3 at = placed.localPosition;
    entry["position"] = was.hasHeight ? Json::array({Number(at.x), Number(at.y), Number(at.z)})
                                      : Json::array({Number(at.x), Number(at.z)});
    // Written the way the file had it: of the turns that are the same, the one nearest its yaw.
    float yaw = placed.localRotation.eulerAngles().y;
    yaw += 360 * std::round((was.yaw - yaw) / 360);
    if (j["objects"][p.index].contains("yaw") || Number(yaw) != 0) entry["yaw"] = Number(yaw);
    if (p.hasSize) {
      Vector3 s = placed.localScale;
      entry["size"] = Json::array({Number(s.x), Number(s.y), Number(s.z)});
    }
    j["objects"][p.index] = entry;
  }

  std::ostringstream out;
  Write(out, j, 0, true);
  out << '\n';
  // The rewritten course must read back as a course before it replaces the file.
  ParseOffroadCourse(out.str(), file.string());
  std::filesystem::path temporary = file;
  temporary += ".new";
  {
    std::ofstream write(temporary, std::ios::binary | std::ios::trunc);
    write << out.str();
    if (!write.flush()) Fail(file, "cannot be written (" + temporary.string() + ")");
  }
  std::filesystem::rename(temporary, file);
  return replaced;
}

}  // namespace gb
