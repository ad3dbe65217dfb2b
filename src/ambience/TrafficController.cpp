#include "ambience/TrafficController.h"

#include <cmath>
#include <string>

#include "ambience/LaneDriver.h"
#include "core/DestroyVehicle.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/render/MeshRenderer.h"

namespace gb {

namespace {

/// The body paint of a template or a copy: the mesh renderer of its first child.
MeshRenderer* BodyOf(const GameObject& vehicle) {
  if (vehicle.transform().childCount() == 0) return nullptr;
  return vehicle.transform().GetChild(0)->gameObject().GetComponent<MeshRenderer>();
}

Color FromHsv(float hue, float saturation, float value) {
  float h = std::fmod(hue, 1.0f) * 6;
  int sector = static_cast<int>(h) % 6;
  float f = h - std::floor(h);
  float p = value * (1 - saturation), q = value * (1 - saturation * f),
        t = value * (1 - saturation * (1 - f));
  switch (sector) {
    case 0:
      return {value, t, p, 1};
    case 1:
      return {q, value, p, 1};
    case 2:
      return {p, value, t, 1};
    case 3:
      return {p, q, value, 1};
    case 4:
      return {t, p, value, 1};
    default:
      return {value, p, q, 1};
  }
}

}  // namespace

void TrafficController::Awake() {
  std::string where =
      "scene '" + scene().name() + "': object '" + gameObject().name + "', TrafficController: ";
  auto fail = [&](const std::string& what) { throw DataError(where + what); };
  auto countSet = [](const std::vector<Ref<GameObject>>& list) {
    size_t n = 0;
    while (n < list.size() && list[n]) ++n;
    return n;
  };
  if (countSet(spawnPoint) < 2) fail("field 'spawnPoint' needs two spawn points (entries 0 and 1)");
  if (countSet(vehicles) < 2)
    fail("field 'vehicles' needs two vehicle templates (entries 0 and 1)");
  if (!trafficParent) fail("field 'trafficParent' names no object");
  for (size_t i = 0; i < 2; ++i) {
    const GameObject& vehicle = *vehicles[i];
    std::string item = "template '" + vehicle.name + "' (vehicles[" + std::to_string(i) + "]) ";
    if (!BodyOf(vehicle)) fail(item + "needs a first child with a MeshRenderer (its body paint)");
    // A copy that never leaves the road would make the traffic grow without end.
    if (!vehicle.GetComponent<LaneDriver>()) continue;
    if (!vehicle.GetComponent<DestroyVehicle>())
      fail(item + "has a LaneDriver but no DestroyVehicle to leave the road with");
    // A shown template would drive off and be gone before the next cycle copies it.
    if (vehicle.activeSelf()) fail(item + "drives, so it must wait hidden (\"active\": false)");
  }
  ready_ = true;
}

void TrafficController::Start() {
  if (!ready_) return;
  SpawnVehicle();
  StartCoroutine(WaitForVehicleSpawn());
}

Routine TrafficController::WaitForVehicleSpawn() {
  for (;;) {
    randomTime = engine().random().Range(8, 10);
    co_await WaitForSeconds{static_cast<double>(randomTime)};
    SpawnVehicle();
  }
}

void TrafficController::SpawnVehicle() {
  if (!ready_) return;
  GameObject& first = Spawn(*vehicles[0], *spawnPoint[0]);
  GameObject& second = Spawn(*vehicles[1], *spawnPoint[1]);
  for (GameObject* copy : {&first, &second}) {
    BodyOf(*copy)->SetColor("_Color", RandomBodyColor(engine().random()));
    // Templates wait hidden in the scene; the copies drive.
    copy->SetActive(true);
  }
}

GameObject& TrafficController::Spawn(const GameObject& original, const GameObject& at) {
  GameObject& copy = scene().Instantiate(original, &trafficParent->transform());
  copy.transform().setPosition(at.transform().position());
  copy.transform().setRotation(at.transform().rotation());
  return copy;
}

Color TrafficController::RandomBodyColor(Random& random) {
  float hue = random.value();
  float value = random.Range(0.5f, 1.0f);
  return FromHsv(hue, 1, value);
}

}  // namespace gb
