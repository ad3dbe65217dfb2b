#include "core/VehicleRoster.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "core/PrefKeys.h"
#include "core/StoredNumbers.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/LensFlare.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelLibrary.h"
#include "platform/vehicle/Skidmark.h"
#include "platform/vehicle/VehicleSetup.h"
#include "platform/vehicle/WheelPose.h"

namespace gb {
namespace {

/// Where the roster parks vehicle n until a level places it: far below the ground, apart.
float ParkedDepth(size_t n) { return 50.0f + 10.0f * static_cast<float>(n); }

/// What the driver sees of a vehicle: its body model in the vehicle's paint, a wheel model at
/// each wheel, posed by the wheel's spin, steer and travel, and a soft contact shadow (the
/// physics has only the box and the wheel rays).
void Dress(Scene& s, GameObject& v, const VehicleSetup& spec, Color paint) {
  GameObject& look = s.CreateObject("BodyLook", &v.transform());
  auto& body = look.AddComponent<MeshRenderer>();
  body.model = spec.model;
  body.color = paint;
  // The dark patch grounds the body where the sun's shadow map is off (quality 0) and deepens
  // it where it is on.
  GameObject& patch = s.CreateObject("ContactShadow", &v.transform());
  patch.transform().localPosition = {0, -spec.wheelRadius + 0.03f, 0};
  patch.transform().localScale = {spec.size.x + 0.5f, 1, spec.size.z + 0.6f};
  auto& shadow = patch.AddComponent<MeshRenderer>();
  shadow.mesh = "plane";
  shadow.texture = "contactShadow";
  shadow.color = Color{0, 0, 0, 0.6f};
  shadow.castShadows = shadow.receiveShadows = false;
  const Transform* shell = v.transform().Find("Body");
  auto* box = shell ? shell->gameObject().GetComponent<BoxCollider>() : nullptr;
  Vector3 c = box ? box->center : Vector3{0, spec.size.y * 0.5f, 0};
  Vector3 z = spec.size;
  // The driving camera's hood and wheel views look out from these mounts.
  GameObject& hood = s.CreateObject("HoodCamera", &v.transform());
  hood.transform().localPosition = {c.x, c.y + z.y * 0.5f + 0.1f, c.z + z.z * 0.1f};
  GameObject& wheel = s.CreateObject("WheelCamera", &v.transform());
  wheel.transform().localPosition = {-z.x * 0.5f - 0.15f, 0.45f, z.z * 0.2f};
  for (const char* name : {"FrontLeft", "FrontRight", "RearLeft", "RearRight"})
    if (Transform* mount = v.transform().Find(name)) {
      GameObject& tyre = s.CreateObject(std::string(name) + "Tyre", mount);
      float d = spec.wheelRadius * 2;
      tyre.transform().localScale = {0.28f, d, d};
      tyre.AddComponent<MeshRenderer>().model = spec.wheelModel;
      tyre.AddComponent<WheelPose>();
    }
}

/// The middle of a model's tail lights on one side (side < 0: left); the tail's middle for a
/// model without any.
Vector3 TailLightCentre(const ModelData& model, float side) {
  Vector3 sum{};
  float count = 0, tail = 0;
  for (const ModelPart& part : model.parts)
    for (const MeshData::Vertex& v : part.mesh.vertices) {
      tail = std::min(tail, v.position.z);
      if (part.material == "taillight" && v.position.x * side > 0) {
        sum = sum + v.position;
        ++count;
      }
    }
  return count > 0 ? sum * (1 / count) : Vector3{side * 0.6f, 0.5f, tail};
}

/// The two brake-light flares, on the model's tail lights.
void AddBrakeLights(Scene& s, GameObject& v, const VehicleSetup& spec) {
  const ModelData& model = ModelLibrary::Of(s.engine()).Get(spec.model);
  for (float side : {-1.0f, 1.0f}) {
    GameObject& flare =
        s.CreateObject(side < 0 ? "BrakeLightLeft" : "BrakeLightRight", &v.transform());
    flare.transform().localPosition = TailLightCentre(model, side) + Vector3{0, 0, -0.04f};
    auto& glow = flare.AddComponent<LensFlare>();
    glow.color = Color{1, 0.15f, 0.1f, 0.85f};
    glow.size = 0.9f;
  }
}

/// The paint of each vehicle of the file, in order; checked before anything is built.
std::vector<Color> ReadPaints(const std::filesystem::path& file,
                              const std::vector<VehicleSetup>& specs) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  std::vector<Color> paints;
  for (size_t n = 0; n < specs.size(); ++n) {
    std::string where = file.string() + ": vehicle " + specs[n].name;
    const nlohmann::json& entry = j["vehicles"][n];
    if (!entry.contains("paint") || !entry["paint"].is_string())
      throw std::runtime_error(where + ": \"paint\" is missing (expected a colour \"#rrggbb\")");
    paints.push_back(VehicleRoster::ParsePaint(entry["paint"].get<std::string>(), where));
  }
  return paints;
}

}  // namespace

Color VehicleRoster::ParsePaint(const std::string& hex, const std::string& where) {
  bool ok = hex.size() == 7 && hex[0] == '#' &&
            hex.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
  if (!ok)
    throw std::runtime_error(where + ": \"paint\" is '" + hex +
                             "' (expected a colour \"#rrggbb\")");
  auto byte = [&hex](size_t at) {
    return static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0f;
  };
  return {byte(1), byte(3), byte(5), 1};
}

void VehicleRoster::Build(Scene& scene, const std::filesystem::path& vehiclesFile) {
  std::vector<VehicleSetup> specs = LoadVehicleSetups(vehiclesFile);
  std::vector<Color> paints = ReadPaints(vehiclesFile, specs);
  for (size_t n = 0; n < specs.size(); ++n) {
    GameObject& v = BuildVehicle(scene, specs[n], {0, -ParkedDepth(n), 0});
    float rideHeight = v.transform().position().y + ParkedDepth(n);
    // The vehicle's colliders carry the player's tag too: props test the entering collider's
    // object.
    for (Transform* child : v.transform().children()) child->gameObject().tag = "Player";
    Dress(scene, v, specs[n], paints[n]);
    AddBrakeLights(scene, v, specs[n]);
    // Marks on the road where the rear tyres slide or brake hard, not on every calm metre.
    v.AddComponent<Skidmark>().onlyWhenSkidding = true;
    v.SetActive(false);
    vehicles_.push_back({Ref<GameObject>(&v), rideHeight});
  }
}

void VehicleRoster::DressVehicle(Scene& scene, GameObject& vehicle, const VehicleSetup& spec,
                                 Color paint) {
  Dress(scene, vehicle, spec, paint);
  AddBrakeLights(scene, vehicle, spec);
}

GameObject* VehicleRoster::vehicle(size_t number) const {
  return number < vehicles_.size() ? vehicles_[number].object.get() : nullptr;
}

int VehicleRoster::DrivenNumber(PlayerPrefs& prefs) const {
  if (vehicles_.empty()) return 0;
  return StoredIntWithin(prefs, keys::CurrentVarno, 0, static_cast<int>(vehicles_.size()) - 1, 0,
                         OutOfRange::ReadAsAbsent);
}

GameObject* VehicleRoster::Driven(PlayerPrefs& prefs) const {
  return vehicle(static_cast<size_t>(DrivenNumber(prefs)));
}

float VehicleRoster::RideHeight(size_t number) const {
  return number < vehicles_.size() ? vehicles_[number].rideHeight : 0.0f;
}

void VehicleRoster::Place(GameObject& vehicle, const Transform& start, float rideHeight) {
  vehicle.transform().setPosition(start.position() + Vector3{0, rideHeight, 0});
  vehicle.transform().setRotation(start.rotation());
  if (auto* body = vehicle.GetComponent<Rigidbody>()) {
    body->setVelocity({});
    body->setAngularVelocity({});
  }
}

}  // namespace gb
