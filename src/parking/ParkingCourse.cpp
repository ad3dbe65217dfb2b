#include "parking/ParkingCourse.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "parking/CompleteStatus.h"
#include "parking/DownPosition.h"
#include "parking/FailedStatus.h"
#include "parking/Lift.h"
#include "parking/PropAnimator.h"
#include "parking/StopBarrier.h"
#include "parking/TransparentContainer.h"
#include "parking/Trigger.h"
#include "parking/Tutorial.h"
#include "parking/UpPosition.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FloatText.h"
#include "platform/engine/JsonFile.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PropLooks.h"
#include "platform/render/StaticBatch.h"

namespace gb {
namespace {

constexpr float kDegToRad = 0.017453292f;

// How far from the course's origin anything may stand, and how large a piece may be: a course
// is a few hundred metres across, and a cone at 1e308 m would make a level impossible.
constexpr double kMaxReach = 2000;
constexpr double kMaxHeight = 200;
constexpr double kMaxPieceSize = 500;

// Reads a course as strictly as scene files are read: an unknown or misspelt key, a value of
// the wrong kind or out of range fails with the file, the item and the field.
struct Reader {
  const std::string& file;
  [[noreturn]] void fail(const std::string& item, const std::string& expected) const {
    throw DataError(file + ": " + item + ": expected " + expected);
  }
  void keys(const nlohmann::json& j, const std::string& item,
            std::initializer_list<const char*> allowed) const {
    for (auto& [key, value] : j.items()) {
      bool known = false;
      std::string list;
      for (const char* a : allowed) {
        known = known || key == a;
        list += (list.empty() ? "" : ", ") + std::string(a);
      }
      if (!known)
        fail(item + (item.empty() ? "" : ": ") + "unknown key '" + key + "'", "one of " + list);
    }
  }
  float bounded(const nlohmann::json& v, const std::string& field, double low, double high) const {
    double out = 0;
    if (!JsonToNumber(v, low, high, out))
      fail(field, "a number from " + FloatText(low) + " to " + FloatText(high) + ", got " +
                      JsonExcerpt(v));
    return static_cast<float>(out);
  }
  float number(const nlohmann::json& j, const char* key, const std::string& item, float fallback,
               double low, double high) const {
    if (!j.contains(key)) return fallback;
    return bounded(j[key], item + "." + key, low, high);
  }
  /// [x, z] on the ground, or [x, y, z].
  Vector3 point(const nlohmann::json& j, const char* key, const std::string& item) const {
    std::string field = item + "." + key;
    if (!j.contains(key)) fail(field, "[x, z] or [x, y, z]");
    const auto& p = j[key];
    if (!p.is_array() || (p.size() != 2 && p.size() != 3))
      fail(field, "[x, z] or [x, y, z], got " + JsonExcerpt(p));
    float x = bounded(p[0], field + "[0]", -kMaxReach, kMaxReach);
    if (p.size() == 2) return {x, 0, bounded(p[1], field + "[1]", -kMaxReach, kMaxReach)};
    return {x, bounded(p[1], field + "[1]", -kMaxHeight, kMaxHeight),
            bounded(p[2], field + "[2]", -kMaxReach, kMaxReach)};
  }
  /// Width and length above 0; a height of 0 is a flat marking.
  Vector3 size(const nlohmann::json& j, const std::string& item, Vector3 fallback) const {
    if (!j.contains("size")) return fallback;
    std::string field = item + ".size";
    const auto& s = j["size"];
    if (!s.is_array() || s.size() != 3)
      fail(field, "[width, height, length], got " + JsonExcerpt(s));
    Vector3 v{bounded(s[0], field + "[0]", 0, kMaxPieceSize),
              bounded(s[1], field + "[1]", 0, kMaxPieceSize),
              bounded(s[2], field + "[2]", 0, kMaxPieceSize)};
    if (v.x <= 0 || v.z <= 0) fail(field, "a width and a length above 0, got " + JsonExcerpt(s));
    return v;
  }
  std::string text(const nlohmann::json& j, const char* key, const std::string& item) const {
    if (!j.contains(key)) return "";
    if (!j[key].is_string()) fail(item + "." + key, "a text, got " + JsonExcerpt(j[key]));
    return j[key].get<std::string>();
  }
};

Vector3 DefaultSize(const std::string& kind) {
  if (kind == "cone") return {0.5f, 0.9f, 0.5f};
  if (kind == "wall") return {0.4f, 1.6f, 6};
  if (kind == "kerb") return {0.5f, 0.75f, 4};
  if (kind == "barrier") return {0.5f, 1.0f, 3};
  if (kind == "parked") return {1.9f, 1.65f, 4.6f};
  if (kind == "ramp") return {3.6f, 0.3f, 8};
  if (kind == "deck") return {4, 1, 8};
  if (kind == "stopBarrier") return {4, 1.0f, 0.3f};
  if (kind == "lift") return {3.8f, 0.3f, 6.8f};
  if (kind == "container") return {4.4f, 3.2f, 10};
  if (kind == "markers") return {4, 2, 1};
  if (kind == "line") return {0.15f, 0, 5};
  if (kind == "hint") return {6, 2, 2};
  return {};
}

bool KnownKind(const std::string& kind) { return DefaultSize(kind).x > 0; }

bool IsHintOperation(const std::string& name) {
  for (const char* op :
       {"RightMirrorSetActive", "LeftMirrorSetActive", "TopMirrorSetActive", "R_MirrorSetActive",
        "L_MirrorSetActive", "T_MirrorSetActive", "ChangeControlSetActive"})
    if (name == op) return true;
  return false;
}

Color Hex(const char* text) { return Color::FromHex(text).value_or(Color{}); }

GameObject& Piece(Scene& scene, GameObject& parent, const std::string& name, Vector3 position,
                  float yaw) {
  GameObject& object = scene.CreateObject(name, &parent.transform());
  object.transform().localPosition = position;
  object.transform().localRotation = Quaternion::Euler(0, yaw, 0);
  return object;
}

/// A box shown and solid: its local origin at the box's centre.
GameObject& SolidBox(Scene& scene, GameObject& parent, const std::string& name, Vector3 centre,
                     float yaw, Vector3 size, Color color) {
  GameObject& object = Piece(scene, parent, name, centre, yaw);
  object.transform().localScale = size;
  object.AddComponent<MeshRenderer>().color = color;
  object.AddComponent<BoxCollider>();
  return object;
}

/// A solid box drawn as its kind's model, stretched to the box.
GameObject& SolidProp(Scene& scene, GameObject& parent, const std::string& name, Vector3 centre,
                      float yaw, Vector3 size, const PropLook& look, int n) {
  GameObject& object = Piece(scene, parent, name, centre, yaw);
  object.transform().localScale = size;
  look.Dress(object, n, size.z, Color{1, 1, 1, 1});
  object.AddComponent<BoxCollider>();
  return object;
}

// The kinds drawn as models (data/props.json "parking"); the parts named after their
// piece are the gate's and the container's.
const std::vector<std::string>& ModelledKinds() {
  static const std::vector<std::string> kinds{
      "cone", "wall",          "barrier",       "kerb",    "parked",  "ramp",
      "lift", "containerWall", "containerRoof", "gateArm", "gatePost"};
  return kinds;
}

GameObject& Volume(Scene& scene, GameObject& parent, const std::string& name, Vector3 centre,
                   float yaw, Vector3 size) {
  GameObject& object = Piece(scene, parent, name, centre, yaw);
  auto& box = object.AddComponent<BoxCollider>();
  box.isTrigger = true;
  box.size = size;
  return object;
}

GameObject& Marker(Scene& scene, GameObject& parent, const std::string& name, Vector3 at,
                   Color color) {
  GameObject& object = Piece(scene, parent, name, at, 0);
  object.transform().localScale = {0.6f, 0.6f, 1.4f};
  object.AddComponent<MeshRenderer>().color = color;
  return object;
}

BoundCall CallOf(Component& target, const char* className, const char* operation) {
  BoundCall call;
  call.target = &target;
  if (const ClassInfo* info = target.engine().registry().Find(className))
    call.operation = info->FindOperation(operation);
  call.label = std::string(className) + "." + operation;
  return call;
}

constexpr float kConeMass = 4;  // kg
// 1/s: a knocked cone tumbles to a stop within a few metres instead of sliding across the course.
constexpr float kConeDrag = 5;
/// The fixed pieces standing in one square this wide (metres) are drawn together.
constexpr float kFixedSquare = 64;

void BuildPiece(Scene& scene, GameObject& root, const CoursePiece& p, int index,
                const PropLooks& looks) {
  std::string name = p.kind + "_" + std::to_string(index);
  Vector3 s = p.size;
  if (p.kind == "cone" || p.kind == "wall" || p.kind == "kerb" || p.kind == "barrier" ||
      p.kind == "parked") {
    GameObject& o = SolidProp(scene, root, name, p.position + Vector3{0, s.y * 0.5f, 0}, p.yaw, s,
                              looks[p.kind], index);
    // A cone weighs a few kilograms and is knocked aside; fixed in place it would stop a
    // vehicle dead, and one driven into it head-on could never pull away again.
    if (p.kind == "cone") {
      auto& body = o.AddComponent<Rigidbody>();
      body.mass = kConeMass;
      body.drag = kConeDrag;
      body.sleepsAtRest = true;  // a course's cones stand untouched most of the level
    }
    o.AddComponent<FailedStatus>();
  } else if (p.kind == "ramp") {
    // Tilted so its low edge meets the ground at the piece's near end.
    float half = s.z * 0.5f;
    float lift = std::sin(std::fabs(p.pitch) * kDegToRad) * half;
    GameObject& o = Piece(scene, root, name, p.position + Vector3{0, lift - s.y * 0.5f, 0}, p.yaw);
    o.transform().localRotation = Quaternion::Euler(p.pitch, p.yaw, 0);
    o.transform().localScale = s;
    o.AddComponent<BoxCollider>();
    // The tilted slab is what the wheels roll on; what shows is a solid wedge from the ground up
    // to the slab's far top edge, so the ramp does not read as a floating plank.
    float pitch = p.pitch * kDegToRad, top = 2 * lift - s.y * 0.5f * (1 - std::cos(pitch));
    GameObject& look = Piece(scene, root, name + "_Look", p.position + Vector3{0, top * 0.5f, 0},
                             p.yaw + (p.pitch > 0 ? 180 : 0));
    look.transform().localScale = {s.x, top, std::cos(pitch) * s.z};
    looks["ramp"].Dress(look, index, s.z, Color{1, 1, 1, 1});
  } else if (p.kind == "deck") {
    GameObject& deck = SolidBox(scene, root, name, p.position + Vector3{0, s.y * 0.5f, 0}, p.yaw, s,
                                Hex("#b8a888"));
    auto& top = *deck.GetComponent<MeshRenderer>();
    top.texture = "asphalt";
    top.textureScale = {s.x / 2, s.z / 2};
  } else if (p.kind == "line") {
    GameObject& o = Piece(scene, root, name, p.position + Vector3{0, 0.02f, 0}, p.yaw);
    o.transform().localScale = {s.x, 1, s.z};
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = "plane";
    r.color = Hex("#f2f2f2");
    r.texture = "roadMarking";
    r.textureScale = {1, std::max(1.0f, s.z / 2)};  // the paint's wear repeats every 2 m
  } else if (p.kind == "stopBarrier") {
    GameObject& gate = Piece(scene, root, name, p.position, p.yaw);
    SolidProp(scene, gate, "Post", {s.x * 0.5f + 0.3f, 0.6f, 0}, 0, {0.4f, 1.2f, 0.4f},
              looks["gatePost"], index);
    // The arm sinks into the ground while the vehicle waits ("Stop") and comes back ("Back").
    GameObject& arm =
        SolidProp(scene, gate, "Arm", {0, s.y, 0}, 0, {s.x, 0.2f, s.z}, looks["gateArm"], index);
    arm.AddComponent<Rigidbody>().isKinematic = true;
    arm.AddComponent<FailedStatus>();
    auto& anim = arm.AddComponent<PropAnimator>();
    anim.stateNames = {"Stop", "Back"};
    anim.statePositions = {{0, -1.5f, 0}, {0, s.y, 0}};
    anim.stateRotations = {{}, {}};
    anim.stateSeconds = {1.0f, 1.0f};
    // The volume reaches past the arm, so the vehicle leaves it only once clear of the arm.
    GameObject& volume = Volume(scene, gate, "BarrierVolume", {0, 1, 0}, 0, {s.x, 2, 14});
    volume.AddComponent<StopBarrier>().animator = &anim;
  } else if (p.kind == "lift") {
    GameObject& lift = Piece(scene, root, name, p.position, p.yaw);
    auto& trigger = lift.AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = {s.x - 0.4f, 1.5f, 2};
    trigger.center = {0, 1.0f, s.z * 0.5f - 1.6f};
    GameObject& platform =
        SolidProp(scene, lift, "Platform", {0, 0, 0}, 0, s, looks["lift"], index);
    platform.AddComponent<Rigidbody>().isKinematic = true;
    auto& component = lift.AddComponent<Lift>();
    auto& anim = lift.AddComponent<PropAnimator>();
    anim.stateNames = {Lift::kTrigger};
    anim.statePositions = {p.position + Vector3{0, p.rise, 0}};
    anim.stateRotations = {{0, p.yaw, 0}};
    anim.stateSeconds = {3.0f};
    anim.eventState = Lift::kTrigger;
    anim.onFinished = {CallOf(component, "Lift", "ActiveVehicle")};
  } else if (p.kind == "container") {
    GameObject& box = Piece(scene, root, name, p.position, p.yaw);
    GameObject& roof = SolidProp(scene, box, "Roof", {0, s.y, 0}, 0, {s.x + 0.4f, 0.2f, s.z},
                                 looks["containerRoof"], index);
    for (float side : {-1.0f, 1.0f}) {
      GameObject& wall = SolidProp(scene, box, side < 0 ? "LeftWall" : "RightWall",
                                   {side * (s.x * 0.5f + 0.1f), s.y * 0.5f, 0}, 0, {0.2f, s.y, s.z},
                                   looks["containerWall"], index);
      wall.AddComponent<FailedStatus>();
    }
    auto& see = Volume(scene, box, "Inside", {0, 1, 0}, 0, {s.x - 0.2f, 2, s.z - 1})
                    .AddComponent<TransparentContainer>();
    see.TransContainer = roof.GetComponent<MeshRenderer>();
  } else if (p.kind == "hint") {
    // A volume across the way: the vehicle driving through it opens a tutorial hint.
    auto* tutorial = scene.FindObjectOfType<Tutorial>(true);
    if (!tutorial) return;
    GameObject& zone = Volume(scene, root, name, p.position + Vector3{0, s.y * 0.5f, 0}, p.yaw, s);
    BoundCall call = CallOf(*tutorial, "Tutorial", p.hint.c_str());
    call.arguments = {Value{true}};
    zone.AddComponent<Trigger>().EventAction = {call};
  } else if (p.kind == "markers") {
    GameObject& pair = Piece(scene, root, name, p.position, p.yaw);
    GameObject& up = Marker(scene, pair, "UpMarker", {0, 2.5f, 3}, Hex("#37c837"));
    GameObject& down = Marker(scene, pair, "DownMarker", {0, 2.5f, -3}, Hex("#c83737"));
    down.SetActive(false);
    std::vector<Ref<GameObject>> shown{&up, &down};
    Volume(scene, pair, "UpVolume", {0, 1, 0}, 0, {s.x, s.y, s.z})
        .AddComponent<UpPosition>()
        .PosShow = shown;
    Volume(scene, pair, "DownVolume", {0, 1, -4}, 0, {s.x, s.y, s.z})
        .AddComponent<DownPosition>()
        .PosShow = shown;
  }
}

void BuildBay(Scene& scene, GameObject& root, const ParkingCourse& c) {
  GameObject& bay = Piece(scene, root, "Bay", c.bayPosition, c.bayYaw);
  GameObject& marking = Piece(scene, bay, "BayMarking", {0, 0.03f, 0}, 0);
  marking.transform().localScale = {c.baySize.x, 1, c.baySize.z};
  auto& paint = marking.AddComponent<MeshRenderer>();
  paint.mesh = "plane";
  paint.texture = "bayMarking";  // its dashed open end at -z, where the arrow points in
  GameObject& light = Piece(scene, bay, "BayLight", {0, 4, 0}, 0);
  light.transform().localScale = {0.5f, 0.2f, 0.5f};
  auto& lamp = light.AddComponent<MeshRenderer>();
  lamp.color = Hex("#fff3b0");
  lamp.emission = Hex("#a89a60");
  lamp.castShadows = false;
  // The lamp's glow on the bay; it goes out with the lamp.
  auto& bulb = light.AddComponent<Light>();
  bulb.type = LightType::Point;
  bulb.color = Hex("#fff1c4");
  bulb.intensity = 1.4f;
  bulb.range = std::max(c.baySize.x, c.baySize.z) * 1.2f;
  // A glowing chevron over the bay's open end, pointing down at where the vehicle goes in.
  GameObject& arrow = Piece(scene, bay, "BayArrow", {0, 3, -c.baySize.z * 0.5f}, 0);
  for (float side : {-1.0f, 1.0f}) {
    GameObject& stroke =
        Piece(scene, arrow, side < 0 ? "BayArrowLeft" : "BayArrowRight", {side * 0.3f, 0.3f, 0}, 0);
    stroke.transform().localRotation = Quaternion::Euler(0, 0, -side * 40);
    stroke.transform().localScale = {0.22f, 0.9f, 0.22f};
    auto& look = stroke.AddComponent<MeshRenderer>();
    look.color = Hex("#2fd35a");
    look.emission = Hex("#1f8a3c");
    look.castShadows = false;
  }
  std::vector<Ref<GameObject>> confetti;
  for (int k = 0; k < 2; ++k) {
    GameObject& burst =
        Piece(scene, bay, "Confetti" + std::to_string(k), {k == 0 ? -1.5f : 1.5f, 2, 0}, 0);
    burst.transform().localScale = {0.3f, 0.3f, 0.3f};
    burst.AddComponent<MeshRenderer>().color = Hex(k == 0 ? "#ff4fa3" : "#4fc3ff");
    burst.SetActive(false);
    confetti.emplace_back(&burst);
  }
  // The volume sits at the deep end: the vehicle has to be well inside before it counts.
  GameObject& trigger = Volume(scene, bay, "BayTrigger", {0, 1, c.baySize.z * 0.5f - 0.9f}, 0,
                               {c.baySize.x - 0.6f, 2, 1.2f});
  auto& zone = trigger.AddComponent<CompleteStatus>();
  zone.ColorMesh = &paint;
  zone._Colors = {Hex("#f2f2f2"), Hex("#37d35a")};
  zone._arrow = &arrow;
  zone._light = &light;
  zone.ConfetiParticles = confetti;
}

}  // namespace

std::filesystem::path CourseFile(const std::filesystem::path& dataDir, int level) {
  char name[16];
  std::snprintf(name, sizeof name, "%02d.json", level);
  return dataDir / "levels" / "parking" / name;
}

ParkingCourse ParseCourse(const std::string& text, const std::string& file) {
  Reader r{file};
  nlohmann::json j = ParseJsonText(text, file);
  if (!j.is_object()) r.fail("the file", "an object with start, bay, objects and solution");
  r.keys(j, "", {"name", "start", "bay", "objects", "solution"});
  ParkingCourse c;
  c.name = r.text(j, "name", "course");
  if (!j.contains("start") || !j["start"].is_object())
    r.fail("start", "{\"position\": [x, z], \"yaw\": degrees}");
  r.keys(j["start"], "start", {"position", "yaw"});
  c.startPosition = r.point(j["start"], "position", "start");
  c.startYaw = r.number(j["start"], "yaw", "start", 0, -360, 360);
  if (!j.contains("bay") || !j["bay"].is_object())
    r.fail("bay", "{\"position\": [x, z], \"yaw\": degrees}");
  r.keys(j["bay"], "bay", {"position", "yaw", "size"});
  c.bayPosition = r.point(j["bay"], "position", "bay");
  c.bayYaw = r.number(j["bay"], "yaw", "bay", 0, -360, 360);
  c.baySize = r.size(j["bay"], "bay", c.baySize);
  if (j.contains("objects")) {
    if (!j["objects"].is_array()) r.fail("objects", "a list");
    for (size_t k = 0; k < j["objects"].size(); ++k) {
      const auto& o = j["objects"][k];
      std::string item = "objects[" + std::to_string(k) + "]";
      if (!o.is_object() || !o.contains("kind") || !o["kind"].is_string())
        r.fail(item, "an object with a kind");
      CoursePiece p;
      p.kind = o["kind"].get<std::string>();
      if (!KnownKind(p.kind))
        r.fail(item + ".kind",
               "cone, wall, kerb, barrier, parked, ramp, deck, line, stopBarrier, lift, container, "
               "markers or hint, got '" +
                   p.kind + "'");
      item += " (" + p.kind + ")";
      // Only ramps tilt, only lifts rise and only hints name a hint: elsewhere the key is a slip.
      if (p.kind == "ramp")
        r.keys(o, item, {"kind", "position", "yaw", "size", "pitch"});
      else if (p.kind == "lift")
        r.keys(o, item, {"kind", "position", "yaw", "size", "rise"});
      else if (p.kind == "hint")
        r.keys(o, item, {"kind", "position", "yaw", "size", "hint"});
      else
        r.keys(o, item, {"kind", "position", "yaw", "size"});
      p.position = r.point(o, "position", item);
      p.yaw = r.number(o, "yaw", item, 0, -360, 360);
      p.size = r.size(o, item, DefaultSize(p.kind));
      p.pitch = r.number(o, "pitch", item, 0, -45, 45);
      p.rise = r.number(o, "rise", item, 0, 0, kMaxHeight);
      if (p.kind == "hint") {
        p.hint = r.text(o, "hint", item);
        if (!IsHintOperation(p.hint))
          r.fail(item + ".hint",
                 "a Tutorial hint operation such as RightMirrorSetActive, got '" + p.hint + "'");
      }
      c.pieces.push_back(p);
    }
  }
  if (!j.contains("solution") || !j["solution"].is_array() || j["solution"].empty())
    r.fail("solution", "a list of points [{\"position\": [x, z], \"speed\": km/h}, ...]");
  for (size_t k = 0; k < j["solution"].size(); ++k) {
    const auto& s = j["solution"][k];
    std::string item = "solution[" + std::to_string(k) + "]";
    if (!s.is_object()) r.fail(item, "an object with a position");
    r.keys(s, item, {"position", "speed", "reverse", "wait"});
    SolutionPoint p;
    p.position = r.point(s, "position", item);
    p.speed = r.number(s, "speed", item, p.speed, 0, 200);
    p.wait = r.number(s, "wait", item, 0, 0, 600);
    if (s.contains("reverse") && !s["reverse"].is_boolean())
      r.fail(item + ".reverse", "true or false");
    p.reverse = s.value("reverse", false);
    c.solution.push_back(p);
  }
  return c;
}

ParkingCourse LoadCourse(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DataError(file.string() + ": the course file cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  return ParseCourse(text.str(), file.string());
}

void BuildCourse(Scene& scene, GameObject& root, const ParkingCourse& course) {
  PropLooks looks =
      PropLooks::Load(PropLooks::FileIn(scene.engine().dataDir()), "parking", ModelledKinds());
  // Walls, kerbs, barriers, parked vehicles and ramps never move or change: a draw per look
  // for each square of them instead of one per model part of every piece.
  std::vector<GameObject*> fixed;
  const std::vector<Transform*>& built = root.transform().children();
  for (size_t k = 0; k < course.pieces.size(); ++k) {
    size_t first = built.size();
    const CoursePiece& piece = course.pieces[k];
    BuildPiece(scene, root, piece, static_cast<int>(k), looks);
    bool still = piece.kind == "wall" || piece.kind == "kerb" || piece.kind == "barrier" ||
                 piece.kind == "parked" || piece.kind == "ramp";
    for (size_t n = first; still && n < built.size(); ++n) fixed.push_back(&built[n]->gameObject());
  }
  StaticBatch::MergeBySquare(scene, root, fixed, kFixedSquare, "Course/" + root.name + "/");
  BuildBay(scene, root, course);
}

}  // namespace gb
