/*
 * Turns the vehicle file into checked setups and a setup into scene objects. Loading reads the
 * whole text, parses it and passes each entry through a reader that throws DataError, naming file,
 * vehicle and field, at the first value that breaks a rule, so a caller gets either the full list
 * or none. Building makes no checks of its own and relies on the limits enforced while parsing.
 */
#include "platform/vehicle/VehicleSetup.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/engine/JsonFile.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WheelCollider.h"

namespace gb {

namespace {

// Typed, range-checked access to one vehicle's JSON object. It keeps only a reference to that
// object, which must outlive the reader; the file and vehicle names serve the error messages.
class Reader {
 public:
  Reader(const nlohmann::json& j, std::string file, std::string vehicle)
      : j_(j), file_(std::move(file)), vehicle_(std::move(vehicle)) {}

  static constexpr float kMaxExtent = 50;

  [[noreturn]] void fail(const std::string& field, const std::string& expected) const {
    throw DataError(file_ + ": vehicle '" + vehicle_ + "': field '" + field + "' " + expected);
  }
  const nlohmann::json& at(const std::string& field) const {
    if (!j_.contains(field)) fail(field, "is missing");
    return j_.at(field);
  }
  float number(const std::string& field, float low, float high) const {
    return within(at(field), field, low, high);
  }
  bool flag(const std::string& field) const {
    const auto& v = at(field);
    if (!v.is_boolean()) fail(field, "must be true or false, got " + JsonExcerpt(v));
    return v.get<bool>();
  }
  /// Read as a double and checked before narrowing: a float cannot hold 1e300.
  float within(const nlohmann::json& v, const std::string& field, float low, float high) const {
    double x = 0;
    if (!v.is_number()) fail(field, "must be a number, got " + JsonExcerpt(v));
    if (!JsonToNumber(v, low, high, x)) {
      std::ostringstream range;
      range << "must lie in " << low << " .. " << high << ", got " << JsonExcerpt(v);
      fail(field, range.str());
    }
    // The value lies between two floats by now, so narrowing can round it but not overflow.
    return static_cast<float>(x);
  }
  std::vector<float> numbers(const std::string& field, float low, float high,
                             size_t minCount) const {
    const auto& v = at(field);
    if (!v.is_array() || v.size() < minCount)
      fail(field, "must be a list of at least " + std::to_string(minCount) + " numbers, got " +
                      JsonExcerpt(v));
    std::vector<float> out;
    for (const auto& e : v) out.push_back(within(e, field, low, high));
    return out;
  }
  /// Each axis within ±kMaxExtent m: no vehicle part reaches further from its origin.
  Vector3 vector(const std::string& field) const {
    const auto& v = at(field);
    if (!v.is_array() || v.size() != 3) fail(field, "must be [x, y, z], got " + JsonExcerpt(v));
    return {within(v[0], field, -kMaxExtent, kMaxExtent),
            within(v[1], field, -kMaxExtent, kMaxExtent),
            within(v[2], field, -kMaxExtent, kMaxExtent)};
  }

 private:
  const nlohmann::json& j_;
  std::string file_, vehicle_;
};

// The name is settled first because the messages need it. An entry without a usable name is called
// by its zero-based place, so the third one is reported as #2.
VehicleSetup ParseOne(const nlohmann::json& j, const std::string& file, size_t index) {
  std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>()
                                                                 : "#" + std::to_string(index);
  Reader r(j, file, name);
  if (!j.contains("name") || !j["name"].is_string()) r.fail("name", "must be a text");
  VehicleSetup s;
  s.name = name;
  for (auto [field, into] :
       {std::pair{"model", &s.model}, std::pair{"wheelModel", &s.wheelModel}}) {
    // Checks only for a non-empty text; whether such a model exists is not looked up here.
    if (!j.contains(field) || !j[field].is_string() || j[field].get<std::string>().empty())
      r.fail(field, "must name a model in data/models/");
    *into = j[field].get<std::string>();
  }
  s.size = r.vector("size");
  if (s.size.x <= 0 || s.size.y <= 0 || s.size.z <= 0)
    r.fail("size", "must be positive on every axis");
  s.mass = r.number("mass", 200, 10000);
  s.centerOfMass = r.vector("centerOfMass");
  s.wheelbase = r.number("wheelbase", 1, 5);
  s.track = r.number("track", 0.8f, 3);
  s.wheelRadius = r.number("wheelRadius", 0.2f, 0.8f);
  s.suspensionDistance = r.number("suspensionDistance", 0.05f, 0.6f);
  s.spring = r.number("spring", 1000, 1e6f);
  s.damper = r.number("damper", 0, 1e5f);
  s.rollInfluence = r.number("rollInfluence", 0, 1);
  s.frontDrive = r.flag("frontDrive");
  s.rearDrive = r.flag("rearDrive");
  if (!s.frontDrive && !s.rearDrive)
    r.fail("rearDrive", "or frontDrive must be true: no wheel is driven");
  s.torqueCurveRPM = r.numbers("torqueCurveRPM", 0, 20000, 2);
  s.torqueCurve = r.numbers("torqueCurve", 0, 5000, 2);
  // Speeds and torques are paired by index, so both lists need the same length.
  if (s.torqueCurve.size() != s.torqueCurveRPM.size())
    r.fail("torqueCurve", "must have one torque per point of torqueCurveRPM");
  // Strictly rising: two points at the same engine speed are refused too.
  for (size_t i = 1; i < s.torqueCurveRPM.size(); ++i)
    if (s.torqueCurveRPM[i] <= s.torqueCurveRPM[i - 1])
      r.fail("torqueCurveRPM", "must increase point by point");
  s.minEngineRPM = r.number("minEngineRPM", 300, 3000);
  s.maxEngineRPM = r.number("maxEngineRPM", 2000, 12000);
  // The two ranges overlap between 2000 and 3000 rpm, so they alone don't keep idle below the
  // redline.
  if (s.maxEngineRPM <= s.minEngineRPM) r.fail("maxEngineRPM", "must be above minEngineRPM");
  s.gearRatios = r.numbers("gearRatios", 0.3f, 8, 1);
  // Gear changes step through this list by index, so a higher index has to mean a taller gear;
  // 4.0, 2.4, 1.5 passes, while 4.0, 4.0 does not.
  for (size_t i = 1; i < s.gearRatios.size(); ++i)
    if (s.gearRatios[i] >= s.gearRatios[i - 1])
      r.fail("gearRatios", "must fall from first gear to top gear");
  s.reverseRatio = r.number("reverseRatio", 0.5f, 8);
  s.finalRatio = r.number("finalRatio", 1, 8);
  s.upshiftAt = r.number("upshiftAt", 0.5f, 1);
  s.downshiftAt = r.number("downshiftAt", 0.1f, 0.9f);
  // An upshift at 0.6 and a downshift at 0.8 would each pass its own range, yet between them the
  // gearbox would have cause to shift both ways.
  if (s.downshiftAt >= s.upshiftAt) r.fail("downshiftAt", "must be below upshiftAt");
  s.brakeTorque = r.number("brakeTorque", 100, 20000);
  s.maxSpeed = r.number("maxSpeed", 20, 400);
  s.dragCoefficient = r.number("dragCoefficient", 0.1f, 1.5f);
  s.frontalArea = r.number("frontalArea", 1, 6);
  s.fuelTankCapacity = r.number("fuelTankCapacity", 1, 300);
  // Static sag must leave travel: the springs have to carry the vehicle.
  float sag = s.mass * 9.81f / (4 * s.spring);
  if (sag >= s.suspensionDistance)
    r.fail("spring", "is too soft: the vehicle would sit on its bump stops");
  return s;
}

}  // namespace

// The text is parsed apart from reading the file, so setups can come from any string; the file
// name is used just for messages. An empty list is an error, so a returned list has at least one
// setup.
std::vector<VehicleSetup> ParseVehicleSetups(const std::string& text, const std::string& file) {
  nlohmann::json j = ParseJsonText(text, file);
  if (!j.is_object() || !j.contains("vehicles") || !j["vehicles"].is_array())
    throw DataError(file + ": expected {\"vehicles\": [...]}");
  std::vector<VehicleSetup> specs;
  for (size_t i = 0; i < j["vehicles"].size(); ++i)
    specs.push_back(ParseOne(j["vehicles"][i], file, i));
  if (specs.empty()) throw DataError(file + ": lists no vehicle");
  return specs;
}

std::vector<VehicleSetup> LoadVehicleSetups(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw DataError(file.string() + ": the vehicle file cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  return ParseVehicleSetups(text.str(), file.string());
}

// Creates the root, four wheels, body, collider box, controller and two camera mounts, and returns
// the root, which the scene created. The position is the ground point under the vehicle.
// Controller settings not assigned here, such as engineInertia and maxSteerAngle, start from their
// class defaults.
GameObject& BuildVehicle(Scene& scene, const VehicleSetup& spec, Vector3 position,
                         Quaternion rotation) {
  // The body's origin sits at wheel-centre height with the springs at rest, so the wheels
  // touch the ground after settling by the static sag.
  GameObject& root = scene.CreateObject(spec.name);
  root.tag = "Player";
  // The lift is rotated with the vehicle, so on a slope it points away from the surface instead of
  // straight up. With a radius of 0.4 m and a travel of 0.3 m the origin sits 0.55 m off the
  // ground.
  root.transform().setPosition(
      position + rotation * Vector3{0, spec.wheelRadius + spec.suspensionDistance * 0.5f, 0});
  root.transform().setRotation(rotation);
  // Wheels first, so the controller's list is complete when it wakes.
  std::vector<WheelCollider*> wheels;
  const char* names[4] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
  for (int i = 0; i < 4; ++i) {
    GameObject& w = scene.CreateObject(names[i], &root.transform());
    // Even indices go left and the first two go to the front, matching the order of the names. A
    // track of 1.6 m and a wheelbase of 2.8 m put the front left wheel at x = -0.8, z = 1.4.
    float x = (i % 2 == 0 ? -0.5f : 0.5f) * spec.track;
    float z = (i < 2 ? 0.5f : -0.5f) * spec.wheelbase;
    // The ray from the mount reaches the ground with the spring just uncompressed.
    w.transform().localPosition = {x, spec.suspensionDistance * 0.5f, z};
    auto& wheel = w.AddComponent<WheelCollider>();
    wheel.radius = spec.wheelRadius;
    wheel.suspensionDistance = spec.suspensionDistance;
    wheel.spring = spec.spring;
    wheel.damper = spec.damper;
    wheel.rollInfluence = spec.rollInfluence;
    // Front wheels steer and rear wheels take the handbrake on every vehicle; only the driven
    // axles come from the setup.
    wheel.steering = i < 2;
    wheel.powered = i < 2 ? spec.frontDrive : spec.rearDrive;
    wheel.handbrake = i >= 2;
    wheels.push_back(&wheel);
  }
  auto& body = root.AddComponent<Rigidbody>();
  body.mass = spec.mass;
  body.centerOfMass = spec.centerOfMass;
  body.angularDrag = 0.05f;
  // The body box rides above the wheels: its underside clears the ground by the travel.
  GameObject& shell = scene.CreateObject("Body", &root.transform());
  auto& box = shell.AddComponent<BoxCollider>();
  box.size = spec.size;
  // Half the height puts the underside at half the travel plus 5 cm above the origin. With a
  // travel of 0.3 m that is 0.2 m, and it stays there whatever the body's height.
  box.center = {0, spec.size.y * 0.5f + spec.suspensionDistance * 0.5f + 0.05f, 0};
  auto& c = root.AddComponent<VehicleController>();
  for (WheelCollider* w : wheels) c.wheels.emplace_back(w);
  c.torqueCurveRPM = spec.torqueCurveRPM;
  c.torqueCurve = spec.torqueCurve;
  // The controller scales its curve to engineTorque, so taking the curve's own peak keeps the
  // file's figures as they are: points 300, 420 and 380 give 420. The list must not be empty here;
  // parsing demands at least two points.
  c.engineTorque = *std::max_element(spec.torqueCurve.begin(), spec.torqueCurve.end());
  c.minEngineRPM = spec.minEngineRPM;
  c.maxEngineRPM = spec.maxEngineRPM;
  c.gearRatios = spec.gearRatios;
  // Counts forward gears only, as reverse has its own ratio outside the list.
  c.totalGears = static_cast<int>(spec.gearRatios.size());
  c.reverseRatio = spec.reverseRatio;
  c.finalRatio = spec.finalRatio;
  c.upshiftAt = spec.upshiftAt;
  c.downshiftAt = spec.downshiftAt;
  c.brakeTorque = spec.brakeTorque;
  c.maxSpeed = spec.maxSpeed;
  c.dragCoefficient = spec.dragCoefficient;
  c.frontalArea = spec.frontalArea;
  // The vehicle starts with a full tank.
  c.fuelTankCapacity = c.fuelTank = spec.fuelTankCapacity;
  // Starts both engine speeds at idle, as their defaults are 0.
  c.rawEngineRPM = c.engineRPM = c.minEngineRPM;
  // Where the driving camera's hood and wheel views sit: at the driver's eyes, and low beside
  // the front left wheel looking ahead.
  GameObject& hood = scene.CreateObject("HoodCamera", &root.transform());
  hood.transform().localPosition = {0, spec.size.y * 0.8f, spec.size.z * 0.12f};
  GameObject& wheelView = scene.CreateObject("WheelCamera", &root.transform());
  // 0.35 m outside the left wheel's centre line and 0.7 m behind the front axle: a track of 1.6 m
  // and a wheelbase of 2.8 m give x = -1.15, z = 0.7.
  wheelView.transform().localPosition = {-(spec.track * 0.5f + 0.35f), spec.wheelRadius * 0.4f,
                                         spec.wheelbase * 0.5f - 0.7f};
  return root;
}

}  // namespace gb
