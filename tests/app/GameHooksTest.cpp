// The game's answers to the platform's hooks: all of them given, a missing one named at launch,
// and the driven vehicle the player's own even when another vehicle comes to life later.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/GameHooks.h"
#include "parking/GameManager.h"
#include "platform/vehicle/VehicleSetup.h"
#include "support/GameData.h"
#include "support/ParkingLevel.h"

namespace gb {
namespace {

TEST(GameHooks, EveryHookIsGivenAndAMissingOneIsNamed) {
  ModeControllers modes;
  PlatformHooks hooks = GameHooks(modes);
  EXPECT_TRUE(hooks.Missing().empty());
  EXPECT_NO_THROW(hooks.CheckComplete());
  hooks.voiceCue = {};
  hooks.drivenVehicle = {};
  try {
    hooks.CheckComplete();
    ADD_FAILURE() << "a record with empty hooks passed the check";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "the game provides no platform hook for: voiceCue, drivenVehicle");
  }
}

TEST(GameHooks, TheCurrentVehicleStaysThePlayersWhenAnotherStartsLater) {
  test::ParkingLevel level{3};
  ASSERT_EQ(level.Run("frames 1\n"), 0) << level.output();
  VehicleController* player = GameManager::Instance()->DrivenController();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(VehicleController::current(), player);
  // A car of the traffic, enabled after the player's.
  std::vector<VehicleSetup> specs = LoadVehicleSetups(test::GameDataDir() / "vehicles.json");
  GameObject& traffic = BuildVehicle(level.scene(), specs.back(), {30, 0, 30});
  ASSERT_EQ(level.Run("frames 1\n"), 0) << level.output();
  ASSERT_TRUE(traffic.activeInHierarchy());
  EXPECT_EQ(VehicleController::current(), player);
}

}  // namespace
}  // namespace gb
