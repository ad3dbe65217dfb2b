// The player's vehicles of a level scene: one per vehicle number, built from data/vehicles.json
// with their look (body model in the vehicle's paint, wheel models, contact shadow, camera
// mounts, brake-light flares, skid marks), tagged "Player", hidden and parked out of sight
// until a level places the driven one. Parking builds its vehicles here; offroad, the race and
// traffic can too.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UiTypes.h"

namespace gb {

class PlayerPrefs;
class Scene;
class Transform;
struct VehicleSetup;

class VehicleRoster {
 public:
  /// Builds every vehicle of `vehiclesFile`. A file that cannot be read, or a vehicle without a
  /// valid "paint" ("#rrggbb"), throws std::runtime_error naming the file and the vehicle; no
  /// vehicle is built then.
  void Build(Scene& scene, const std::filesystem::path& vehiclesFile);

  size_t size() const { return vehicles_.size(); }
  GameObject* vehicle(size_t number) const;
  /// The vehicle number the player drives: "_CurrentVarno" when it names a built vehicle, else 0
  /// (vehicle 0 is always owned; the nearest end of the list may not be).
  int DrivenNumber(PlayerPrefs& prefs) const;
  GameObject* Driven(PlayerPrefs& prefs) const;
  /// Origin height above the ground of vehicle `number` with its wheels resting on it (0 for a
  /// number the roster did not build).
  float RideHeight(size_t number) const;
  /// Gives a vehicle built elsewhere (a race opponent, traffic) the roster's look in `paint`:
  /// body and wheel models, contact shadow, camera mounts and brake-light flares.
  static void DressVehicle(Scene& scene, GameObject& vehicle, const VehicleSetup& spec,
                           Color paint);
  /// Puts `vehicle` at `start`, `rideHeight` above it, at rest.
  static void Place(GameObject& vehicle, const Transform& start, float rideHeight);

  /// The paint of a vehicle entry: its "paint" field read as "#rrggbb".
  static Color ParsePaint(const std::string& hex, const std::string& where);

 private:
  struct Entry {
    Ref<GameObject> object;
    /// Origin height above the ground with the wheels resting on it.
    float rideHeight = 0;
  };
  std::vector<Entry> vehicles_;
};

}  // namespace gb
