// Every course is finishable: its recorded solution drives it headless to the bay with no hit,
// and a deliberate crash into an obstacle costs a hit and shows the warning sign.
#include <gtest/gtest.h>

#include "core/CourseSolution.h"
#include "parking/FailedStatus.h"
#include "parking/GameManager.h"
#include "support/ParkingLevel.h"

namespace gb {
namespace {

using test::ParkingLevel;

class EveryCourse : public ::testing::TestWithParam<int> {};

TEST_P(EveryCourse, ItsSolutionParksWithThreeStars) {
  int level = GetParam();
  // Levels are played with the vehicle the player has by then: the won ones from 11 and 21 on.
  int vehicle = level <= 10 ? 0 : level <= 20 ? 1 : 2;
  ParkingLevel run(level, vehicle);
  int code = run.Run(
      "drive solution\n"
      "until GameManager.IsGameCompletedOrFail == true timeout 120\n"
      "expect pref int ParkingReward == 500\n"
      "expect FailedStatus.i == 3\n"
      "wait 1.5\n"
      "expect active Star3 == true\n");
  EXPECT_EQ(code, 0) << "level " << level << ":\n" << run.output();
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  EXPECT_TRUE(gm->YellowStars.size() == 3 && gm->YellowStars[2]->activeSelf()) << "level " << level;
}

INSTANTIATE_TEST_SUITE_P(Parking, EveryCourse, ::testing::Range(1, 31));

TEST(CourseCrash, HittingAnObstacleCostsAHitAndShowsTheSign) {
  ParkingLevel run(3);
  // Level 3's gap lies between parked cars and cones: drift into one of them.
  int code = run.Run(
      "set VehicleController.externalController true\n"
      "set VehicleController.gasInput 0.6\n"
      "set VehicleController.steerInput 0.35\n"
      "until FailedStatus.i == 2 timeout 20\n"
      "expect text HitCount == 2\n"
      "expect active CrashImage == true\n");
  EXPECT_EQ(code, 0) << run.output();
  int signs = 0;
  for (auto& object : run.scene().objects())
    if (object->name == "HitWarningSign" && object->activeSelf()) ++signs;
  EXPECT_GE(signs, 1);
}

}  // namespace
}  // namespace gb
