// The vehicle file: the shipped one loads six distinct SUVs; a bad field fails naming the file,
// the vehicle and the field.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/vehicle/VehicleFixture.h"
#include "support/GameData.h"

namespace gb::test {
namespace {

// Checks the loader from both sides: the shipped file must give six different names, and a copy of
// it spoiled in one field must be refused. The second test edits the parsed JSON in memory, so
// nothing on disk changes.
TEST(VehicleSetup, ShippedFileHoldsSixDistinctVehicles) {
  std::set<std::string> names;
  for (const auto& s : Vehicles()) names.insert(s.name);
  EXPECT_EQ(names.size(), 6u);
}

TEST(VehicleSetup, BadFieldsFailNamingFileVehicleAndField) {
  std::ifstream in(GameDataDir() / "vehicles.json");
  nlohmann::json good = nlohmann::json::parse(in);
  struct Case {
    const char* field;
    nlohmann::json value;  // null removes the field
  };
  for (const Case& k :
       {Case{"mass", -1500}, Case{"mass", nullptr}, Case{"gearRatios", nlohmann::json::array()},
        Case{"gearRatios", {1.0, 2.0}}, Case{"torqueCurveRPM", {1000, 3000, 2000, 6000, 6500}},
        Case{"spring", 2000}, Case{"wheelRadius", "big"}, Case{"mass", 1e300},
        Case{"centerOfMass", {1e30, 0, 0}}, Case{"torqueCurve", {100, "x"}},
        Case{"upshiftAt", nullptr}, Case{"downshiftAt", 0.9}, Case{"model", nullptr},
        Case{"wheelModel", ""}}) {
    // A fresh copy each time keeps one case's damage out of the next.
    nlohmann::json file = good;
    // Spoiling the second vehicle, not the first, shows that the message names the entry at fault.
    nlohmann::json& vehicle = file["vehicles"][1];
    if (k.value.is_null())
      vehicle.erase(k.field);
    else
      vehicle[k.field] = k.value;
    try {
      // The label differs from the file that was read, so the name in the message must come from
      // this argument.
      ParseVehicleSetups(file.dump(), "cars.json");
      ADD_FAILURE() << k.field << " " << k.value.dump() << " was accepted";
    } catch (const std::runtime_error& e) {
      std::string message = e.what();
      EXPECT_NE(message.find("cars.json"), std::string::npos) << message;
      EXPECT_NE(message.find("'" + vehicle["name"].get<std::string>() + "'"), std::string::npos)
          << message;
      EXPECT_NE(message.find(std::string("'") + k.field + "'"), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace gb::test
