// The performance record of one vehicle: the figures the upgrades change and the prices of the
// five levels of each of the four upgrade items. The records are authored in
// data/vehicle_upgrades.json and shared for the whole run: the garage changes them and the race
// reads the same records, so an upgrade counts in the next race without a reload.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace gb {

class Engine;
class PlayerPrefs;

struct VehicleUpgrade {
  static constexpr int kLevels = 5;
  static constexpr int kItems = 4;  // 0 engine, 1 chip tuning, 2 exhaust, 3 body

  int maxSpeed = 0;
  int engineTorque = 0;
  float accleleration = 0;
  int weight = 0;
  std::array<int, kLevels> enginePrices{};
  std::array<int, kLevels> chipTuningPrices{};
  std::array<int, kLevels> exhaustPrices{};
  std::array<int, kLevels> bodyPrices{};
  int engineUpgradeLevel = 0;
  int chipTuningUpgradeLevel = 0;
  int exhaustUpgradeLevel = 0;
  int bodyUpgradeLevel = 0;

  /// The level bought of `item` (0..3); nothing for any other item.
  std::optional<int> Level(int item) const;
  /// The price list of `item` (0..3); null for any other item.
  const std::array<int, kLevels>* Prices(int item) const;
  /// One purchased level of `item`: its effect on the figures, then the level goes up by one.
  void ApplyLevel(int item);

  // What a stored figure may hold: far beyond any vehicle of the catalogue, so a real record always
  // fits, and small enough that no upgrade leaves the int and the race's engine stays finite.
  static constexpr int kMostSpeed = 1000;
  static constexpr int kMostTorque = 100000;
  static constexpr int kMostWeight = 100000;
  static constexpr float kMostAcceleration = 100;

  /// Replaces each field whose key vehicle `n` has in the store; the price lists are never stored.
  /// A stored level is held to 0..5 and a stored figure to 0..its most, so no damaged value reaches
  /// a price list or the race.
  void LoadFrom(PlayerPrefs& prefs, int n);
  /// Writes the eight keys of vehicle `n`.
  void SaveTo(PlayerPrefs& prefs, int n) const;
};

/// Reads the authored records; on a fault `error` names the file, the record and what was expected.
std::vector<VehicleUpgrade> LoadVehicleUpgrades(const std::filesystem::path& file,
                                                std::string& error);

/// Holds the run's records on an object that survives every scene load.
class VehicleUpgradeStore : public Component {
 public:
  static constexpr const char* kFileName = "vehicle_upgrades.json";

  /// The run's records, read from the data folder on first use.
  static std::vector<VehicleUpgrade>& Records(Engine& engine);

  std::vector<VehicleUpgrade> records;
};

}  // namespace gb
