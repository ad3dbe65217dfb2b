#include "menu/VehicleUpgrade.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/PrefKeys.h"
#include "core/StoredNumbers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace gb {
namespace {

struct ItemEffect {
  int speed;
  int torque;
  float acceleration;
  int weight;
};

// What one level of each item gives: engine, chip tuning, exhaust, body.
constexpr ItemEffect kEffects[VehicleUpgrade::kItems] = {
    {1, 100, -0.2f, 0}, {1, 50, -0.3f, 0}, {1, 30, -0.1f, 0}, {0, 0, 0.0f, -10}};

}  // namespace

std::optional<int> VehicleUpgrade::Level(int item) const {
  switch (item) {
    case 0:
      return engineUpgradeLevel;
    case 1:
      return chipTuningUpgradeLevel;
    case 2:
      return exhaustUpgradeLevel;
    case 3:
      return bodyUpgradeLevel;
    default:
      return std::nullopt;
  }
}

const std::array<int, VehicleUpgrade::kLevels>* VehicleUpgrade::Prices(int item) const {
  switch (item) {
    case 0:
      return &enginePrices;
    case 1:
      return &chipTuningPrices;
    case 2:
      return &exhaustPrices;
    case 3:
      return &bodyPrices;
    default:
      return nullptr;
  }
}

void VehicleUpgrade::ApplyLevel(int item) {
  assert(item >= 0 && item < kItems &&
         "Upgrade items are 0 engine, 1 chip tuning, 2 exhaust, 3 body.");
  const ItemEffect& e = kEffects[item];
  maxSpeed = SaturatingAdd(maxSpeed, e.speed);
  engineTorque = SaturatingAdd(engineTorque, e.torque);
  accleleration += e.acceleration;
  weight = SaturatingAdd(weight, e.weight);
  int* levels[kItems] = {&engineUpgradeLevel, &chipTuningUpgradeLevel, &exhaustUpgradeLevel,
                         &bodyUpgradeLevel};
  ++*levels[item];
}

void VehicleUpgrade::LoadFrom(PlayerPrefs& prefs, int n) {
  auto loadInt = [&](const std::string& key, int& field, int most) {
    if (prefs.HasKey(key)) field = StoredIntWithin(prefs, key, 0, most, field);
  };
  loadInt(keys::Speed(n), maxSpeed, kMostSpeed);
  loadInt(keys::Torque(n), engineTorque, kMostTorque);
  if (prefs.HasKey(keys::Acceleration(n)))
    accleleration =
        StoredFloatWithin(prefs, keys::Acceleration(n), 0, kMostAcceleration, accleleration);
  loadInt(keys::Weight(n), weight, kMostWeight);
  loadInt(keys::engineUpgradeLevel(n), engineUpgradeLevel, kLevels);
  loadInt(keys::chipTuningUpgradeLevel(n), chipTuningUpgradeLevel, kLevels);
  loadInt(keys::exhaustUpgradeLevel(n), exhaustUpgradeLevel, kLevels);
  loadInt(keys::bodyUpgradeLevel(n), bodyUpgradeLevel, kLevels);
}

void VehicleUpgrade::SaveTo(PlayerPrefs& prefs, int n) const {
  prefs.SetInt(keys::Speed(n), maxSpeed);
  prefs.SetInt(keys::Torque(n), engineTorque);
  prefs.SetFloat(keys::Acceleration(n), accleleration);
  prefs.SetInt(keys::Weight(n), weight);
  prefs.SetInt(keys::engineUpgradeLevel(n), engineUpgradeLevel);
  prefs.SetInt(keys::chipTuningUpgradeLevel(n), chipTuningUpgradeLevel);
  prefs.SetInt(keys::exhaustUpgradeLevel(n), exhaustUpgradeLevel);
  prefs.SetInt(keys::bodyUpgradeLevel(n), bodyUpgradeLevel);
}

std::vector<VehicleUpgrade> LoadVehicleUpgrades(const std::filesystem::path& file,
                                                std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = file.string() + ": cannot read the vehicle records";
    return {};
  }
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("vehicles") ||
      !doc["vehicles"].is_array()) {
    error = file.string() + ": expected {\"vehicles\": [...]} holding one record per vehicle";
    return {};
  }
  std::vector<VehicleUpgrade> records;
  for (size_t i = 0; i < doc["vehicles"].size(); ++i) {
    const nlohmann::json& j = doc["vehicles"][i];
    std::string where = file.string() + ": vehicle " + std::to_string(i) + ": ";
    VehicleUpgrade r;
    auto number = [&](const char* name, auto& field) {
      if (!j.contains(name) || !j[name].is_number()) {
        error = where + "'" + name + "' must be a number";
        return false;
      }
      field = j[name].get<std::remove_reference_t<decltype(field)>>();
      return true;
    };
    auto prices = [&](const char* name, std::array<int, VehicleUpgrade::kLevels>& list) {
      const auto* value = j.contains(name) ? &j[name] : nullptr;
      if (!value || !value->is_array() || value->size() != VehicleUpgrade::kLevels) {
        error = where + "'" + name + "' must list 5 prices";
        return false;
      }
      for (size_t k = 0; k < list.size(); ++k) {
        if (!(*value)[k].is_number_integer() || (*value)[k].get<int>() < 0) {
          error = where + "'" + name + "' must hold whole, non-negative prices";
          return false;
        }
        list[k] = (*value)[k].get<int>();
      }
      return true;
    };
    if (!j.is_object() || !number("maxSpeed", r.maxSpeed) ||
        !number("engineTorque", r.engineTorque) || !number("accleleration", r.accleleration) ||
        !number("weight", r.weight) || !prices("enginePrices", r.enginePrices) ||
        !prices("chipTuningPrices", r.chipTuningPrices) ||
        !prices("exhaustPrices", r.exhaustPrices) || !prices("bodyPrices", r.bodyPrices)) {
      if (error.empty()) error = where + "expected an object";
      return {};
    }
    records.push_back(r);
  }
  return records;
}

std::vector<VehicleUpgrade>& VehicleUpgradeStore::Records(Engine& engine) {
  if (auto* store =
          engine.survivors().FindObjectOfType<VehicleUpgradeStore>(/*includeInactive=*/true))
    return store->records;
  auto& store =
      engine.survivors().CreateObject("VehicleUpgrades").AddComponent<VehicleUpgradeStore>();
  std::string error;
  store.records = LoadVehicleUpgrades(engine.dataDir() / kFileName, error);
  if (!error.empty()) log::error(error);
  return store.records;
}

}  // namespace gb
