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

/// Copies of each driving template made when the scene starts: a car lives about one and a half
/// cycles, so at most two of each are on the road at once.
constexpr size_t kWarmCopiesPerTemplate = 2;

/// Metres below its spawn point an idle copy waits while it is shown once at the start.
constexpr float kOutOfSight = 1000;

/// A template whose copies leave the road through DestroyVehicle, so they can come back.
bool Returns(const GameObject& vehicle) {
  return vehicle.GetComponent<LaneDriver>() && vehicle.GetComponent<DestroyVehicle>();
}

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
  WarmPool();
  SpawnVehicle();
  ShowIdleCopiesOnce();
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
  GameObject& first = Spawn(0);
  GameObject& second = Spawn(1);
  for (GameObject* copy : {&first, &second}) {
    // The copy's own material takes the new paint.
    BodyOf(*copy)->SetColor("_Color", RandomBodyColor(engine().random()));
    // Templates wait hidden in the scene; the copies drive.
    copy->SetActive(true);
  }
}

GameObject& TrafficController::Spawn(size_t slot) {
  const GameObject& original = *vehicles[slot];
  const GameObject& at = *spawnPoint[slot];
  GameObject& copy = Returns(original) ? TakeFromPool(slot)
                                       : scene().Instantiate(original, &trafficParent->transform());
  copy.transform().setPosition(at.transform().position());
  copy.transform().setRotation(at.transform().rotation());
  return copy;
}

GameObject& TrafficController::TakeFromPool(size_t slot) {
  GameObject* copy = nullptr;
  for (PooledCar& pooled : pool_) {
    if (!pooled.idle || pooled.slot != slot || !pooled.car) continue;
    pooled.idle = false;
    copy = pooled.car.get();
    break;
  }
  if (!copy) copy = &MakePooled(slot);
  copy->transform().SetParent(&trafficParent->transform());
  copy->GetComponent<LaneDriver>()->Restart();
  return *copy;
}

GameObject& TrafficController::MakePooled(size_t slot) {
  GameObject& copy = scene().Instantiate(*vehicles[slot], &trafficParent->transform());
  copy.GetComponent<DestroyVehicle>()->ReturnTo(*this, *this);
  pool_.push_back({Ref<GameObject>(&copy), slot, false});
  return copy;
}

void TrafficController::WarmPool() {
  // All made on the road's parent before any goes back, so its list of cars has grown to the
  // busiest traffic's size before the first frame.
  std::vector<GameObject*> made;
  for (size_t slot = 0; slot < 2; ++slot) {
    if (!Returns(*vehicles[slot])) continue;
    for (size_t n = 0; n < kWarmCopiesPerTemplate; ++n) made.push_back(&MakePooled(slot));
  }
  for (GameObject* car : made) TakeBack(*car);
}

void TrafficController::ShowIdleCopiesOnce() {
  // A copy's parts read their meshes and textures in their first frame shown, and every list a
  // live car joins (the drivers, the frame's components, the drawn objects) grows to hold it:
  // so each idle copy is shown, far below the road and not driving, for one whole frame now
  // instead of on its first trip.
  std::vector<GameObject*> shown;
  for (PooledCar& pooled : pool_) {
    if (!pooled.idle || !pooled.car) continue;
    GameObject& car = *pooled.car;
    car.transform().setPosition(spawnPoint[pooled.slot]->transform().position() +
                                Vector3{0, -kOutOfSight, 0});
    car.SetActive(true);
    shown.push_back(&car);
  }
  for (GameObject* car : shown) car->GetComponent<LaneDriver>()->setEnabled(false);
  warmingUntilFrame_ = time().frameCount() + 1;
}

void TrafficController::Update() {
  if (warmingUntilFrame_ < 0 || time().frameCount() < warmingUntilFrame_) return;
  warmingUntilFrame_ = -1;
  for (PooledCar& pooled : pool_)
    if (pooled.idle && pooled.car) pooled.car->SetActive(false);
}

void TrafficController::TakeBack(GameObject& vehicle) {
  for (PooledCar& pooled : pool_) {
    if (pooled.car != &vehicle) continue;
    vehicle.SetActive(false);
    vehicle.transform().SetParent(&transform());
    pooled.idle = true;
    return;
  }
  // Not one of this spawner's copies after all: it leaves the way any other does.
  scene().Destroy(vehicle);
}

Color TrafficController::RandomBodyColor(Random& random) {
  float hue = random.value();
  float value = random.Range(0.5f, 1.0f);
  return FromHsv(hue, 1, value);
}

}  // namespace gb
