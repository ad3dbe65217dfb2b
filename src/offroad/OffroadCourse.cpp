/*
 * Turns the JSON text of a level into an OffroadCourse and refuses what it does not understand.
 * LoadOffroadCourse reads the file and passes its text to ParseOffroadCourse, which wraps each
 * JSON object in a Reader and fills the course section by section. A Reader checks field names and
 * types, supplies fallbacks for absent optional fields and throws std::runtime_error at the first
 * fault. The course is returned only after the last section has passed, so a caller never receives
 * a half-read one.
 */
#include "offroad/OffroadCourse.h"

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace gb {
namespace {

using Json = nlohmann::json;

/// Reads the fields of one object of the file; every fault names the file, the object and the
/// field, and what the field should have been.
class Reader {
 public:
  // The file name and the JSON value are held by reference, so both must outlive the reader; only
  // the item's name is its own copy.
  Reader(const std::string& file, const Json& j, std::string item)
      : file_(file), j_(j), item_(std::move(item)) {}

  // Builds messages such as "03.json: objects[3] (bridge).width: expected a number above 0, got
  // -1". An empty field leaves out the dot and name. Because it never returns, value-returning
  // methods may end in a call to it.
  [[noreturn]] void fail(const std::string& field, const std::string& expected) const {
    throw std::runtime_error(file_ + ": " + item_ + (field.empty() ? "" : "." + field) +
                             ": expected " + expected);
  }
  /// Refuses a field the kind does not have: a misspelt one would otherwise be ignored silently.
  void only(std::initializer_list<const char*> fields) const {
    for (auto it = j_.begin(); it != j_.end(); ++it) {
      bool known = false;
      for (const char* f : fields) known = known || it.key() == f;
      if (!known) {
        std::string list;
        for (const char* f : fields) list += std::string(list.empty() ? "" : ", ") + f;
        fail(it.key(), "no such field here (known: " + list + ")");
      }
    }
  }
  bool has(const char* key) const { return j_.contains(key); }
  // Absent and wrong are kept apart: a missing key gives the fallback, while a present value of
  // another type is a fault.
  float number(const char* key, float fallback) const {
    if (!j_.contains(key)) return fallback;
    if (!j_[key].is_number()) fail(key, "a number, got " + j_[key].dump());
    return j_[key].get<float>();
  }
  float positive(const char* key, float fallback) const {
    float v = number(key, fallback);
    // Written as a negation so that NaN is refused too. The fallback must itself be above 0,
    // because the message reads the key, which then has to exist.
    if (!(v > 0)) fail(key, "a number above 0, got " + j_[key].dump());
    return v;
  }
  std::string text(const char* key, std::initializer_list<const char*> allowed,
                   const char* fallback) const {
    if (!j_.contains(key)) {
      // A null fallback makes the field required.
      if (fallback) return fallback;
      fail(key, "one of " + Join(allowed));
    }
    if (j_[key].is_string())
      for (const char* a : allowed)
        if (j_[key].get<std::string>() == a) return a;
    fail(key, "one of " + Join(allowed) + ", got " + j_[key].dump());
  }
  /// [x, z] on the ground, or [x, y, z]; `hasHeight` tells which.
  Vector3 point(const char* key, bool required, bool* hasHeight = nullptr) const {
    if (!j_.contains(key)) {
      if (required) fail(key, "[x, z] or [x, y, z]");
      // An absent optional point gives the origin and leaves `hasHeight` as the caller set it.
      return {};
    }
    return Point(j_[key], key, hasHeight);
  }
  Vector3 Point(const Json& p, const std::string& field, bool* hasHeight = nullptr) const {
    bool ok = p.is_array() && (p.size() == 2 || p.size() == 3);
    // `ok` guards the loop, so elements are looked at only once the value is known to be an array
    // of two or three.
    for (size_t k = 0; ok && k < p.size(); ++k) ok = p[k].is_number();
    if (!ok) fail(field, "[x, z] or [x, y, z], got " + p.dump());
    if (hasHeight) *hasHeight = p.size() == 3;
    // Two numbers are x and z, not x and y: [3, 7] becomes (3, 0, 7), and `hasHeight` tells this 0
    // from a height given as 0.
    if (p.size() == 2) return {p[0].get<float>(), 0, p[1].get<float>()};
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
  }
  // Checks only the shape and the types; callers that need positive values test them themselves.
  Vector2 pair(const char* key, Vector2 fallback) const {
    if (!j_.contains(key)) return fallback;
    const Json& p = j_[key];
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
      fail(key, "[x, z], got " + p.dump());
    return {p[0].get<float>(), p[1].get<float>()};
  }
  Vector3 size(Vector3 fallback) const {
    if (!j_.contains("size")) return fallback;
    const Json& s = j_["size"];
    bool ok =
        s.is_array() && s.size() == 3 && s[0].is_number() && s[1].is_number() && s[2].is_number();
    // The signs are read only after all three entries are known to be numbers.
    if (ok) ok = s[0].get<float>() > 0 && s[1].get<float>() > 0 && s[2].get<float>() > 0;
    if (!ok) fail("size", "[width, height, length] above 0, got " + s.dump());
    return {s[0].get<float>(), s[1].get<float>(), s[2].get<float>()};
  }
  /// The list under `key` (empty when absent, a fault when not a list).
  const Json& list(const char* key, bool required) const {
    // Static because the method returns a reference, which must stay valid after the call.
    static const Json empty = Json::array();
    if (!j_.contains(key)) {
      if (required) fail(key, "a list");
      return empty;
    }
    // A required list must also hold at least one entry; an optional one may be empty.
    if (!j_[key].is_array() || (required && j_[key].empty()))
      fail(key, required ? "a list that is not empty" : "a list");
    return j_[key];
  }
  const Json& object(const char* key) const {
    if (!j_.contains(key) || !j_[key].is_object()) fail(key, "an object");
    return j_[key];
  }
  const std::string& file() const { return file_; }
  const std::string& item() const { return item_; }

 private:
  static std::string Join(std::initializer_list<const char*> words) {
    std::string out;
    for (const char* w : words) out += std::string(out.empty() ? "" : ", ") + w;
    return out;
  }
  const std::string& file_;
  const Json& j_;
  std::string item_;
};

/// The reader of entry k of the list `key` of `parent`, named after the list, the index and,
/// when the entry has one, its kind ("objects[3] (bridge)").
Reader Entry(const Reader& parent, const Json& list, const char* key, size_t k) {
  const Json& e = list[k];
  std::string item = std::string(key) + "[" + std::to_string(k) + "]";
  // The kind is added only when it is a string, so that naming a faulty entry cannot itself fail.
  if (e.is_object() && e.contains("kind") && e["kind"].is_string())
    item += " (" + e["kind"].get<std::string>() + ")";
  Reader r(parent.file(), e, item);
  if (!e.is_object()) r.fail("", "an object");
  return r;
}

// The kind is read first because it decides which fields are allowed. A hill uses one point and a
// radius, the other kinds a line from one point to another with a width.
TerrainFeature ReadFeature(const Reader& r) {
  TerrainFeature f;
  f.kind = r.text("kind", {"hill", "ridge", "washboard"}, nullptr);
  if (f.kind == "hill") {
    r.only({"kind", "position", "radius", "height"});
    f.from = r.point("position", true);
    f.radius = r.positive("radius", f.radius);
    f.height = r.number("height", f.height);
  } else {
    if (f.kind == "ridge")
      r.only({"kind", "from", "to", "width", "height", "edge"});
    else
      r.only({"kind", "from", "to", "width", "height", "edge", "spacing"});
    f.from = r.point("from", true);
    f.to = r.point("to", true);
    // The file gives the full width and the feature keeps half: 6 becomes 3. The default is
    // doubled first, so that halving an absent width gives back the default radius.
    f.radius = r.positive("width", 2 * f.radius) / 2;
    f.height = r.number("height", f.kind == "washboard" ? 0.15f : f.height);
    f.edge = r.number("edge", f.edge);
    if (f.edge < 0) r.fail("edge", "0 or more metres");
    // Only a washboard can set this; for a ridge the field was refused above, so the default
    // remains.
    f.spacing = r.positive("spacing", f.spacing);
  }
  return f;
}

SurfacePatch ReadSurface(const Reader& r, const Json& j) {
  r.only({"surface", "position", "points", "width"});
  SurfacePatch s;
  s.surface = r.text("surface", {"dirt", "mud", "rock", "asphalt", "grass"}, nullptr);
  s.width = r.positive("width", s.width);
  // The two answers are equal when both fields or neither are present, and either case is a fault.
  if (r.has("position") == r.has("points"))
    r.fail("position", "either a position (a round patch) or points (a strip)");
  // A round patch is stored as a single point and a strip as its list of points, so both kinds
  // share one vector.
  if (r.has("position"))
    s.points.push_back(r.point("position", true));
  else {
    const Json& pts = r.list("points", true);
    for (size_t k = 0; k < pts.size(); ++k)
      s.points.push_back(r.Point(pts[k], "points[" + std::to_string(k) + "]"));
  }
  (void)j;
  return s;
}

CourseObject ReadObject(const Reader& r) {
  CourseObject o;
  o.kind = r.text("kind", {"rock", "tree", "fence", "bridge", "beacon", "sign"}, nullptr);
  if (o.kind == "bridge") {
    r.only({"kind", "from", "to", "width", "style"});
    // Each end records separately whether the file gave it a height, as one may have two numbers
    // and the other three.
    o.position = r.point("from", true, &o.hasHeight);
    o.to = r.point("to", true, &o.toHasHeight);
    // Only the width comes from the file; thickness is fixed at 0.4 and the length is left 0,
    // since the two ends determine it.
    o.size = {r.positive("width", 4), 0.4f, 0};
    o.style = r.text("style", {"plank", "log"}, "plank");
  } else {
    r.only({"kind", "position", "yaw", "size"});
    o.position = r.point("position", true, &o.hasHeight);
    o.yaw = r.number("yaw", 0);
    // The size used when the file gives none depends on the kind; the last value is for a sign,
    // the one kind left.
    Vector3 fallback = o.kind == "rock"     ? Vector3{2, 1.4f, 2}
                       : o.kind == "tree"   ? Vector3{3, 7, 3}
                       : o.kind == "fence"  ? Vector3{0.2f, 1.1f, 10}
                       : o.kind == "beacon" ? Vector3{0.3f, 3, 0.3f}
                                            : Vector3{1.2f, 2, 0.1f};
    o.size = r.size(fallback);
  }
  return o;
}

}  // namespace

std::filesystem::path OffroadCourseFile(const std::filesystem::path& dataDir, int level) {
  char name[16];
  // Pads to two digits: level 3 reads 03.json and level 10 reads 10.json.
  std::snprintf(name, sizeof name, "%02d.json", level);
  return dataDir / "levels" / "offroad" / name;
}

OffroadCourse ParseOffroadCourse(const std::string& text, const std::string& file) {
  Json j;
  try {
    j = Json::parse(text);
  } catch (const Json::parse_error& e) {
    throw std::runtime_error(file + ": not valid JSON: " + e.what());
  }
  Reader top(file, j, "the course");
  // Must come before the field check, which asks for keys and so needs an object.
  if (!j.is_object()) top.fail("", "an object with terrain, start, finish and solution");
  top.only(
      {"name", "terrain", "surfaces", "start", "finish", "water", "fail", "objects", "solution"});
  OffroadCourse c;
  if (j.contains("name")) {
    if (!j["name"].is_string()) top.fail("name", "a text");
    c.name = j["name"].get<std::string>();
  }

  Reader terrain(file, top.object("terrain"), "terrain");
  terrain.only({"origin", "size", "cell", "features"});
  c.terrainOrigin = terrain.pair("origin", c.terrainOrigin);
  c.terrainSize = terrain.pair("size", c.terrainSize);
  c.cell = terrain.positive("cell", c.cell);
  // Bounds the size of the sample grid. With a cell of 2, each side must be from 4 to 2048 long.
  // The cell was checked to be above 0 just before, so the division is sound.
  if (c.terrainSize.x < 2 * c.cell || c.terrainSize.y < 2 * c.cell ||
      c.terrainSize.x / c.cell > 1024 || c.terrainSize.y / c.cell > 1024)
    terrain.fail("size", "2 to 1024 cells along each side");
  const Json& features = terrain.list("features", false);
  for (size_t k = 0; k < features.size(); ++k)
    c.features.push_back(ReadFeature(Entry(terrain, features, "features", k)));

  const Json& surfaces = top.list("surfaces", false);
  for (size_t k = 0; k < surfaces.size(); ++k) {
    // Built directly rather than through Entry, because a surface has no kind to add to its name.
    Reader r(file, surfaces[k], "surfaces[" + std::to_string(k) + "]");
    if (!surfaces[k].is_object()) r.fail("", "an object");
    c.surfaces.push_back(ReadSurface(r, surfaces[k]));
  }

  Reader start(file, top.object("start"), "start");
  start.only({"position", "yaw"});
  c.startPosition = start.point("position", true);
  c.startYaw = start.number("yaw", 0);
  Reader finish(file, top.object("finish"), "finish");
  finish.only({"position", "yaw", "width"});
  c.finishPosition = finish.point("position", true);
  c.finishYaw = finish.number("yaw", 0);
  c.finishWidth = finish.positive("width", c.finishWidth);

  const Json& water = top.list("water", false);
  for (size_t k = 0; k < water.size(); ++k) {
    Reader r = Entry(top, water, "water", k);
    r.only({"position", "size", "level", "yaw"});
    CourseWater w;
    w.position = r.point("position", true);
    w.size = r.pair("size", w.size);
    // The pair reader accepts any numbers, so zero and negative sizes are refused here.
    if (!(w.size.x > 0 && w.size.y > 0)) r.fail("size", "[width, length] above 0");
    // The level has no sensible default, so its absence is a fault; the 0 on the next line is
    // never used.
    if (!r.has("level")) r.fail("level", "the height of the water's surface, m");
    w.level = r.number("level", 0);
    w.yaw = r.number("yaw", 0);
    c.water.push_back(w);
  }
  const Json& fail = top.list("fail", false);
  for (size_t k = 0; k < fail.size(); ++k) {
    Reader r = Entry(top, fail, "fail", k);
    r.only({"position", "size", "yaw"});
    CourseVolume v;
    // Filled by the point reader; a position of two numbers leaves it false and is refused.
    bool y = false;
    v.position = r.point("position", true, &y);
    if (!y) r.fail("position", "[x, y, z]: a fall-off volume sits at a height");
    v.size = r.size(v.size);
    v.yaw = r.number("yaw", 0);
    c.fail.push_back(v);
  }
  const Json& objects = top.list("objects", false);
  for (size_t k = 0; k < objects.size(); ++k)
    c.objects.push_back(ReadObject(Entry(top, objects, "objects", k)));

  // Required and not empty, so a parsed course has at least one solution point.
  const Json& solution = top.list("solution", true);
  for (size_t k = 0; k < solution.size(); ++k) {
    Reader r = Entry(top, solution, "solution", k);
    r.only({"position", "speed", "wait"});
    SolutionPoint p;
    p.position = r.point("position", true);
    p.speed = r.number("speed", p.speed);
    p.wait = r.number("wait", 0);
    if (p.speed < 0 || p.wait < 0) r.fail("speed", "a speed and a wait of 0 or more");
    c.solution.push_back(p);
  }
  return c;
}

// Faults in the content pass through to the caller with this path in the message, just like a file
// that cannot be opened.
OffroadCourse LoadOffroadCourse(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  return ParseOffroadCourse(text.str(), file.string());
}

}  // namespace gb
