// The speed selector's tuning file: the shipped one gives the three modes; a fault names the
// file, the mode and the field.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "level/SpeedModes.h"
#include "support/GameData.h"

namespace gb {
namespace {

// Checks the loader against the shipped file, then damages copies of that file in memory, one
// field at a time, and reads the error text. Starting from good data means the damaged field is
// the only thing that can be refused.
const std::filesystem::path kFile = test::GameDataDir() / "speed_modes.json";

TEST(SpeedModes, TheShippedFileGivesNormalMediumAndHigh) {
  std::vector<SpeedMode> modes = LoadSpeedModes(kFile);
  // An assert, because the lines below index up to 2.
  ASSERT_EQ(modes.size(), 3u);
  EXPECT_EQ(modes[0].maxSpeed, 35);
  EXPECT_FALSE(modes[0].engineTorque) << "the normal mode keeps the vehicle's own torques";
  EXPECT_EQ(modes[2].engineTorque, 7000);
  EXPECT_EQ(modes[2].brakeTorque, 5900);
  EXPECT_EQ(modes[1].banner, "Medium Speed Mode Activated");
}

TEST(SpeedModes, AFaultNamesTheFileTheModeAndTheField) {
  nlohmann::json good = nlohmann::json::parse(std::ifstream(kFile));
  struct Case {
    const char* field;
    nlohmann::json value;  // null removes the field
    const char* named;
  };
  // The cases cover a value out of range, missing fields and values of the wrong type.
  for (const Case& k :
       {Case{"maxSpeed", -5, "'maxSpeed'"}, Case{"maxSpeed", nullptr, "'maxSpeed'"},
        Case{"banner", 3, "'banner'"}, Case{"brakeTorque", nullptr, "'brakeTorque'"},
        Case{"engineTorque", "strong", "'engineTorque'"}}) {
    nlohmann::json file = good;
    // Modes count from zero, so the damaged second entry has to be reported as "speed mode 1".
    nlohmann::json& mode = file["speedModes"][1];
    if (k.value.is_null())
      mode.erase(k.field);
    else
      mode[k.field] = k.value;
    try {
      ParseSpeedModes(file.dump(), "modes.json");
      ADD_FAILURE() << k.field << " " << k.value.dump() << " was accepted";
    } catch (const std::runtime_error& e) {
      std::string message = e.what();
      EXPECT_NE(message.find("modes.json: speed mode 1"), std::string::npos) << message;
      EXPECT_NE(message.find(k.named), std::string::npos) << message;
    }
  }
  nlohmann::json two = good;
  // Both remaining modes are still valid, so it is their number that must be refused.
  two["speedModes"].erase(2);
  EXPECT_THROW(ParseSpeedModes(two.dump(), "modes.json"), std::runtime_error);
}

}  // namespace
}  // namespace gb
