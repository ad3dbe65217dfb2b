// Background traffic: two vehicles made from two templates at two spawn points when the scene
// starts, then again every 8 or 9 seconds of scaled time for as long as the spawner runs, each
// copy painted its own random bright body colour. How the copies drive and when they leave the
// road belongs to the templates (LaneDriver, DestroyVehicle), which keeps the number alive
// bounded. A car that leaves the road comes back to the spawner, inactive under the spawner's own
// object, and the next cycle sends it out again repainted; enough copies for the live bound are
// made when the scene starts, so a running scene makes no new ones.
#pragma once

#include <cstdint>
#include <vector>

#include "core/DestroyVehicle.h"
#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiTypes.h"

namespace gb {

class Random;

class TrafficController : public Component, public VehiclePool {
 public:
  std::vector<Ref<GameObject>> spawnPoint;  ///< entries 0 and 1 place the new vehicles
  std::vector<Ref<GameObject>> vehicles;    ///< templates; entry i spawns at spawnPoint[i]
  Ref<GameObject> trafficParent;            ///< every new vehicle is created under it
  int randomTime = 0;                       ///< the wait drawn before the latest spawn, in s

  /// Checks the scene data: two spawn points, two templates whose first child paints the body.
  /// A fault is reported naming the field, and the spawner stays idle.
  void Awake() override;
  void Start() override;
  void Update() override;

  /// One spawn cycle: a copy of each template at its spawn point, each freshly painted.
  void SpawnVehicle();
  Routine WaitForVehicleSpawn();

  /// A car back from the end of its lane waits inactive under the spawner for its next trip.
  void TakeBack(GameObject& vehicle) override;

  /// A body colour of any hue, fully saturated, at least half bright, opaque.
  static Color RandomBodyColor(Random& random);

  static void Bind(ClassBinder<TrafficController>& b) {
    b.field("spawnPoint", &TrafficController::spawnPoint);
    b.field("vehicles", &TrafficController::vehicles);
    b.field("trafficParent", &TrafficController::trafficParent);
    b.field("randomTime", &TrafficController::randomTime);
    b.op("SpawnVehicle", &TrafficController::SpawnVehicle);
  }

 private:
  /// Copies kept for reuse, of the driving templates only: a standing one never comes back.
  struct PooledCar {
    Ref<GameObject> car;
    size_t slot = 0;  // the template (and spawn point) it was copied from
    bool idle = false;
  };

  GameObject& Spawn(size_t slot);
  /// An idle pooled copy of template `slot`, or a new one that joins the pool.
  GameObject& TakeFromPool(size_t slot);
  GameObject& MakePooled(size_t slot);
  void WarmPool();
  void ShowIdleCopiesOnce();

  bool ready_ = false;  // the scene data passed the checks of Awake
  std::vector<PooledCar> pool_;
  int64_t warmingUntilFrame_ = -1;  // idle copies are shown until this frame has run
};

}  // namespace gb
