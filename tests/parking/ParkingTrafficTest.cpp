// The road beside the parking courses: its traffic drives while the level is played from start to
// finish, and none of the game's rules for the player's vehicle ever picks a traffic car.
#include <gtest/gtest.h>

#include "ambience/LaneDriver.h"
#include "parking/GameManager.h"
#include "platform/engine/Scene.h"
#include "platform/vehicle/VehicleController.h"
#include "support/ParkingLevel.h"

namespace gb::test {
namespace {

TEST(ParkingTraffic, TrafficDrivesBesideTheCourseWithoutEverBeingThePlayersVehicle) {
  ParkingLevel level(2, 1);
  ASSERT_EQ(level.Run("frames 1\nexpect children Traffic == 2\ndrive solution\n"), 0)
      << level.output();
  GameObject* player = GameManager::Instance()->DrivenVehicle();
  ASSERT_NE(player, nullptr);
  int carsSeen = 0;
  for (int f = 0; f < 60 * 40 && !GameManager::Instance()->IsGameCompletedOrFail; ++f) {
    ASSERT_EQ(level.Run("frames 1\n"), 0) << level.output();
    EXPECT_EQ(VehicleController::current(), player->GetComponent<VehicleController>());
    EXPECT_EQ(level.scene().FindWithTag("Player"), player);
    for (Transform* car : level.Named("Traffic").transform().children()) {
      ++carsSeen;
      EXPECT_EQ(car->gameObject().GetComponentInChildren<VehicleController>(true), nullptr)
          << "no freeze rule, fuel or speed mode reaches a traffic car";
      EXPECT_NE(car->gameObject().tag, "Player");
      for (Transform* part : car->children()) EXPECT_NE(part->gameObject().tag, "Player");
      EXPECT_GT(car->gameObject().GetComponent<LaneDriver>()->currentSpeed, 0);
    }
  }
  EXPECT_GT(carsSeen, 0);
  // The bay answers the player only: the level ends completed, not failed, with traffic about.
  EXPECT_EQ(level.Run("until GameManager.IsGameCompletedOrFail == true timeout 5\nexpect "
                      "FailedStatus.i == 3\n"),
            0)
      << level.output();
}

}  // namespace
}  // namespace gb::test
