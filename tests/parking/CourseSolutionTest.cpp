// Every course is finishable: its recorded solution drives it headless to the bay with no hit,
// and a deliberate crash into an obstacle costs a hit and shows the warning sign.
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScenarioRunner.h"
#include "parking/CourseSolution.h"
#include "parking/FailedStatus.h"
#include "parking/GameManager.h"

namespace gb {
namespace {

/// A parking level launched through the scenario runner, so the run is the game's own.
struct Level {
  std::ostringstream out;
  ScenarioRunner runner{Options(), out};
  static AppOptions Options() {
    AppOptions options;
    options.gameDataDir = std::string(GEARBAY_TEST_DIR) + "/../data";
    return options;
  }
  explicit Level(int level, int vehicle = 0) {
    std::string script = "pref set int Mode1Level " + std::to_string(level) + "\n" +
                         "pref set int _CurrentVarno " + std::to_string(vehicle) + "\n" +
                         "pref set string Mode Parking\nlaunch 2\n";
    runner.RunText(script, "level");
  }
  int Run(const std::string& script) { return runner.RunText(script, "course"); }
};

class EveryCourse : public ::testing::TestWithParam<int> {};

TEST_P(EveryCourse, ItsSolutionParksWithThreeStars) {
  int level = GetParam();
  // Levels are played with the vehicle the player has by then: the won ones from 11 and 21 on.
  int vehicle = level <= 10 ? 0 : level <= 20 ? 1 : 2;
  Level run(level, vehicle);
  int code = run.Run(
      "drive solution\n"
      "until GameManager.IsGameCompletedOrFail == true timeout 120\n"
      "expect pref int ParkingReward == 500\n"
      "expect FailedStatus.i == 3\n"
      "wait 1.5\n"
      "expect active Star3 == true\n");
  EXPECT_EQ(code, 0) << "level " << level << ":\n" << run.out.str();
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  EXPECT_TRUE(gm->YellowStars.size() == 3 && gm->YellowStars[2]->activeSelf()) << "level " << level;
}

INSTANTIATE_TEST_SUITE_P(Parking, EveryCourse, ::testing::Range(1, 31));

TEST(CourseCrash, HittingAnObstacleCostsAHitAndShowsTheSign) {
  Level run(3);
  // Level 3's lane is lined with cones: drift into one of them.
  int code = run.Run(
      "set VehicleController.externalController true\n"
      "set VehicleController.gasInput 0.6\n"
      "set VehicleController.steerInput 0.35\n"
      "until FailedStatus.i == 2 timeout 20\n"
      "expect text HitCount == 2\n"
      "expect active CrashImage == true\n");
  EXPECT_EQ(code, 0) << run.out.str();
  int signs = 0;
  for (auto& object : Engine::Current().activeScene().objects())
    if (object->name == "HitWarningSign" && object->activeSelf()) ++signs;
  EXPECT_GE(signs, 1);
}

}  // namespace
}  // namespace gb
