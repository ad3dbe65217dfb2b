// The roster of the player's vehicles: built from the vehicle data with their paint and look,
// hidden until placed; a paint the data gets wrong stops the build with the vehicle named.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/PrefKeys.h"
#include "core/VehicleRoster.h"
#include "platform/render/MeshRenderer.h"
#include "support/GameData.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

// Builds the roster from the shipped vehicle data inside a headless game and checks what comes
// out. The first test reads the shipped file as it stands; the second writes a damaged copy into
// each game's own data folder and expects a throw that leaves roster and scene as they were. Both
// go through RosterScene, which has to outlive the use of the objects built in its scene.
const std::filesystem::path kVehicles = test::GameDataDir() / "vehicles.json";

// Launching in the constructor gives scene() an active scene to return. The level holds no objects
// of its own.
struct RosterScene {
  TestGame game{{R"({"name": "level", "objects": []})"}};
  RosterScene() { game.engine().Launch(0); }
  Scene& scene() { return game.engine().activeScene(); }
};

TEST(VehicleRoster, BuildsEveryVehicleHiddenInItsPaintWithItsLook) {
  RosterScene s;
  VehicleRoster roster;
  roster.Build(s.scene(), kVehicles);
  ASSERT_EQ(roster.size(), 6u);
  for (size_t n = 0; n < roster.size(); ++n) {
    GameObject& v = *roster.vehicle(n);
    EXPECT_FALSE(v.activeSelf());
    EXPECT_GT(roster.RideHeight(n), 0.0f);
    for (const char* part : {"BodyLook", "ContactShadow", "FrontLeftTyre", "HoodCamera",
                             "BrakeLightLeft", "BrakeLightRight"})
      EXPECT_NE(v.transform().Find(part), nullptr) << part;
  }
  Color second = roster.vehicle(1)
                     ->transform()
                     .Find("BodyLook")
                     ->gameObject()
                     .GetComponent<MeshRenderer>()
                     ->color;
  // The expected colour goes through ParsePaint too, so both sides share one conversion from hex
  // to floats and compare exactly.
  EXPECT_EQ(second, VehicleRoster::ParsePaint("#2f6fc8", "test"));
  // The driven vehicle is the stored one while it names a built vehicle, else vehicle 0.
  s.game.prefs().SetInt(keys::CurrentVarno, 4);
  EXPECT_EQ(roster.Driven(s.game.prefs()), roster.vehicle(4));
  // With six vehicles the last index is 5, so 9 names none.
  s.game.prefs().SetInt(keys::CurrentVarno, 9);
  EXPECT_EQ(roster.Driven(s.game.prefs()), roster.vehicle(0));
}

TEST(VehicleRoster, APaintThatIsNotAColourNamesTheVehicleAndBuildsNothing) {
  nlohmann::json data = nlohmann::json::parse(std::ifstream(kVehicles));
  // The empty string stands for a missing key. The others are one digit short, seven characters
  // without the hash, and the right length with a digit that is not hex.
  for (const char* paint : {"", "#2f6fc", "2f6fc80", "#2f6fcg"}) {
    RosterScene s;
    nlohmann::json broken = data;
    if (*paint)
      broken["vehicles"][2]["paint"] = paint;
    else
      broken["vehicles"][2].erase("paint");
    std::filesystem::path file = s.game.dataDir() / "vehicles.json";
    std::ofstream(file) << broken.dump();
    // Counted after the launch and before Build, so any object left behind by the failed build
    // shows up as a difference.
    size_t before = s.scene().objects().size();
    VehicleRoster roster;
    try {
      roster.Build(s.scene(), file);
      ADD_FAILURE() << "paint '" << paint << "' was taken";
    } catch (const std::runtime_error& e) {
      std::string message = e.what();
      EXPECT_NE(message.find(file.string() + ": vehicle Voyager: \"paint\""), std::string::npos)
          << message;
      EXPECT_NE(message.find("#rrggbb"), std::string::npos) << message;
    }
    EXPECT_EQ(roster.size(), 0u);
    EXPECT_EQ(s.scene().objects().size(), before) << "paint '" << paint << "'";
  }
}

}  // namespace
}  // namespace gb::test
