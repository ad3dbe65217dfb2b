// The upgrade records refuse figures and prices that would pass only by being cut to an int,
// and any unreadable file, with the file, the record and the field in the message.
#include <gtest/gtest.h>

#include <fstream>

#include "menu/VehicleUpgrade.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

// Builds a file with one vehicle. Both arguments go into the text unquoted and unchecked, so a
// case can insert something that is not a number at all, while the fixed fields stay valid and
// cannot cause the refusal.
std::string Record(const std::string& enginePrices, const std::string& torque = "233") {
  return R"({"vehicles": [{"maxSpeed": 185, "engineTorque": )" + torque +
         R"(, "accleleration": 8.6, "weight": 1637, "enginePrices": )" + enginePrices +
         R"(, "chipTuningPrices": [1, 2, 3, 4, 5], "exhaustPrices": [1, 2, 3, 4, 5], "bodyPrices": [1, 2, 3, 4, 5]}]})";
}

TEST(VehicleUpgradeFile, OutOfRangeOrUnreadableValuesAreRefusedByName) {
  struct Case {
    std::string text;
    const char* says;
  };
  // Cut to 32 bits, -2147483649 would wrap to 2147483647 and 3000000000 to -1294967296, and 1.5
  // would truncate to 1, a price in range. 1e300 still fits a double and reaches the range check;
  // 1e999 does not, so it fails as JSON.
  const Case cases[] = {
      {Record("[100, 200, 300, 400, -2147483649]"),
       "'enginePrices' must hold whole prices from 0 to 1000000, got -2147483649"},
      {Record("[100, 200, 300, 400, 3000000000]"), "'enginePrices' must hold whole prices"},
      {Record("[100, 200, 300, 400, 1.5]"), "'enginePrices' must hold whole prices"},
      {Record("[100, 200, 300, 400, 500]", "1e300"),
       "'engineTorque' must be a whole number from 0 to 1000000"},
      {Record("[100, 200, 300, 400, 500]", "1e999"), "cannot be read as JSON"},
      {Record("[100, 200, 300, 400, 500]", std::string(100'000, '[') + std::string(100'000, ']')),
       "nest deeper"},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    // The unnamed stream closes at the semicolon, so the whole text is on disk before the loader
    // opens it.
    std::ofstream(folder.path() / "upgrades.json") << c.text;
    std::string error;
    EXPECT_TRUE(LoadVehicleUpgrades(folder.path() / "upgrades.json", error).empty()) << c.says;
    EXPECT_NE(error.find("upgrades.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  // Both ends of the price range, 0 and 1000000, are accepted.
  std::ofstream(folder.path() / "upgrades.json") << Record("[0, 200, 300, 400, 1000000]");
  std::string error;
  EXPECT_EQ(LoadVehicleUpgrades(folder.path() / "upgrades.json", error).size(), 1u) << error;
}

}  // namespace
}  // namespace gb::test
