/*
 * Builds the vehicle records from the authored JSON, lays stored progress over them, applies
 * bought levels and stores the result. Records() hands out one shared vector, filled on the first
 * call. LoadFrom() and SaveTo() use the same eight keys, and the stored figures already include
 * the upgrades, so loading replaces values and never applies levels again. Prices come only from
 * the JSON.
 */
#include "menu/VehicleUpgrade.h"

#include <nlohmann/json.hpp>

#include "core/PrefKeys.h"
#include "core/StoredNumbers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/JsonFile.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace gb {
namespace {

// Amounts are added to the record, so a negative one lowers the figure: a body level takes 10 off
// the weight.
struct ItemEffect {
  int speed;
  int torque;
  float acceleration;
  int weight;
};

// What one level of each item gives: engine, chip tuning, exhaust, body.
constexpr ItemEffect kEffects[VehicleUpgrade::kItems] = {
    {1, 100, -0.2f, 0}, {1, 50, -0.3f, 0}, {1, 30, -0.1f, 0}, {0, 0, 0.0f, -10}};

// The largest figure or price a record may give: far above any real one, and far enough below
// the int range that upgrades and sums of prices cannot overflow.
constexpr int64_t kMaxFigure = 1'000'000;

}  // namespace

// The item numbers here must stay in step with Prices(), the rows of kEffects and the pointer
// array in ApplyLevel().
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

// The pointer leads into this record, so it is valid only while the record stays in place. The
// list has indices 0 to 4 while a level can reach 5, so a level must be checked before it serves
// as an index.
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

// Neither money nor the level limit is looked at here: the caller must pass an item from 0 to 3
// whose level is still below kLevels. An engine level turns speed 180, torque 300 and
// accleleration 8.0 into 181, 400 and 7.8.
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
  // Steps the level field the pointer leads to, not the pointer.
  ++*levels[item];
}

void VehicleUpgrade::LoadFrom(PlayerPrefs& prefs, int n) {
  // Without a stored key the field is left alone, so a vehicle that was never saved keeps its
  // authored figures.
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

// All eight values are written, changed or not. From then on LoadFrom() prefers them, so a later
// edit of the authored figures no longer shows for this vehicle, while an edit of its prices does.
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

// All or nothing: one faulty record gives an empty list, so vehicle numbers never shift. Pass
// `error` in empty, because success does not clear it and the check for a non-object record writes
// its message only into an empty one.
std::vector<VehicleUpgrade> LoadVehicleUpgrades(const std::filesystem::path& file,
                                                std::string& error) {
  nlohmann::json doc;
  try {
    doc = ReadJsonFile(file, "the vehicle records");
  } catch (const DataError& e) {
    error = e.what();
    return {};
  }
  // The order matters: indexing with a key throws on a non-object and would insert a null for a
  // missing key, so both are ruled out first.
  if (!doc.is_object() || !doc.contains("vehicles") || !doc["vehicles"].is_array()) {
    error = file.string() + ": expected {\"vehicles\": [...]} holding one record per vehicle";
    return {};
  }
  std::vector<VehicleUpgrade> records;
  for (size_t i = 0; i < doc["vehicles"].size(); ++i) {
    const nlohmann::json& j = doc["vehicles"][i];
    std::string where = file.string() + ": vehicle " + std::to_string(i) + ": ";
    VehicleUpgrade r;
    // Whole figures are stored as ints and upgrades add to them: each must fit with room to
    // spare, or a price of -2147483649 would pass as a positive one once truncated.
    auto whole = [&](const char* name, int& field, int64_t low, int64_t high) {
      int64_t v = 0;
      // `j` is const, and a const JSON object must not be indexed with a missing key, so
      // contains() comes first.
      if (!j.contains(name) || !JsonToInt(j[name], low, high, v)) {
        error = where + "'" + name + "' must be a whole number from " + std::to_string(low) +
                " to " + std::to_string(high) +
                (j.contains(name) ? ", got " + JsonExcerpt(j[name]) : ", but is missing");
        return false;
      }
      field = static_cast<int>(v);
      return true;
    };
    auto number = [&](const char* name, float& field, double low, double high) {
      double v = 0;
      if (!j.contains(name) || !JsonToNumber(j[name], low, high, v)) {
        error = where + "'" + name + "' must be a number from " + std::to_string(low) + " to " +
                std::to_string(high) +
                (j.contains(name) ? ", got " + JsonExcerpt(j[name]) : ", but is missing");
        return false;
      }
      field = static_cast<float>(v);
      return true;
    };
    auto prices = [&](const char* name, std::array<int, VehicleUpgrade::kLevels>& list) {
      const auto* value = j.contains(name) ? &j[name] : nullptr;
      if (!value || !value->is_array() || value->size() != VehicleUpgrade::kLevels) {
        error = where + "'" + name + "' must list 5 prices";
        return false;
      }
      for (size_t k = 0; k < list.size(); ++k) {
        int64_t price = 0;
        // Zero is a valid price. The message below gives the position counted from 0, so the third
        // price is reported as 2.
        if (!JsonToInt((*value)[k], 0, kMaxFigure, price)) {
          error = where + "'" + name + "' must hold whole prices from 0 to " +
                  std::to_string(kMaxFigure) + ", got " + JsonExcerpt((*value)[k]) + " at " +
                  std::to_string(k);
          return false;
        }
        list[k] = static_cast<int>(price);
      }
      return true;
    };
    // The chain stops at the first failure, so `error` describes the first faulty field. Only the
    // object test fails without writing a message, which is how the next line recognises it.
    if (!j.is_object() || !whole("maxSpeed", r.maxSpeed, 0, kMaxFigure) ||
        !whole("engineTorque", r.engineTorque, 0, kMaxFigure) ||
        !number("accleleration", r.accleleration, 0, kMaxFigure) ||
        !whole("weight", r.weight, 0, kMaxFigure) || !prices("enginePrices", r.enginePrices) ||
        !prices("chipTuningPrices", r.chipTuningPrices) ||
        !prices("exhaustPrices", r.exhaustPrices) || !prices("bodyPrices", r.bodyPrices)) {
      if (error.empty()) error = where + "expected an object";
      return {};
    }
    records.push_back(r);
  }
  return records;
}

// The store is created before the file is read. After a failed load it stays with an empty vector,
// so the error is logged once, later calls do not read again, and callers must allow for there
// being no records.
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
