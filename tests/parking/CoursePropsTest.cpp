// The course props seen from the driver's seat: each test drives a course that carries the prop
// with its recorded solution and watches the prop react, frame by frame.
#include <gtest/gtest.h>

#include <functional>

#include "parking/CompleteStatus.h"
#include "parking/GameManager.h"
#include "parking/PropAnimator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "support/ParkingLevel.h"

namespace gb {
namespace {

/// A course driven by its recorded solution from its first frame on.
struct Drive : test::ParkingLevel {
  Drive(int level, int vehicle) : ParkingLevel(level, vehicle) {
    Run("frames 1\ndrive solution\n");
  }
  /// Runs frames until the level has ended, calling `watch` after each; false on a timeout.
  bool UntilEnded(const std::function<void()>& watch, int maxFrames = 120 * 60) {
    GameManager* gm = GameManager::Instance();
    for (int f = 0; f < maxFrames && gm && !gm->IsGameCompletedOrFail; ++f) {
      Run("frames 1\n");
      watch();
    }
    return gm && gm->IsGameCompletedOrFail;
  }
};

TEST(CourseProps, TheLiftCarriesTheVehicleUpToTheDeck) {
  Drive run(26, 2);
  GameObject* vehicle = GameManager::Instance()->DrivenVehicle();
  float groundY = vehicle->transform().position().y;
  ASSERT_EQ(run.Run("until Lift.started == true timeout 20\nwait 4\n"), 0) << run.output();
  GameObject& lift = run.Named("lift_0");
  EXPECT_EQ(vehicle->transform().parent(), &lift.transform())
      << "the vehicle rides as the lift's child";
  EXPECT_GT(vehicle->transform().position().y, groundY + 0.6f) << "the platform rises 0.8 m";
  EXPECT_EQ(run.Run("until GameManager.IsGameCompletedOrFail == true timeout 120\nexpect "
                    "FailedStatus.i == 3\n"),
            0)
      << run.output();
}

TEST(CourseProps, TheContainerIsSeeThroughOnlyWhileTheVehicleIsInside) {
  Drive run(11, 1);
  auto& roof = *run.Named("Roof").GetComponent<MeshRenderer>();
  Color own = roof.color;
  int seeThroughFrames = 0, changes = 0;
  Color last = own;
  ASSERT_TRUE(run.UntilEnded([&] {
    if (roof.color.a < own.a) ++seeThroughFrames;
    if (roof.color.a != last.a) ++changes;
    last = roof.color;
  })) << run.output();
  EXPECT_GT(seeThroughFrames, 10);
  EXPECT_EQ(changes, 2) << "see-through on the way in, its own look on the way out";
  EXPECT_EQ(roof.color.r, own.r);
  EXPECT_EQ(roof.color.a, own.a);
}

TEST(CourseProps, TheBarrierSinksWhileTheVehicleWaitsAndComesBackBehindIt) {
  Drive run(9, 0);
  auto& arm = *run.Named("Arm").GetComponent<PropAnimator>();
  std::vector<std::string> states;
  ASSERT_TRUE(run.UntilEnded([&] {
    if (!arm.currentState.empty() && (states.empty() || states.back() != arm.currentState))
      states.push_back(arm.currentState);
  })) << run.output();
  EXPECT_EQ(states, (std::vector<std::string>{"Stop", "Back"}));
  EXPECT_EQ(run.Run("expect FailedStatus.i == 3\n"), 0)
      << "the sunk arm is driven over without a hit";
}

TEST(CourseProps, TheMarkersSwapAsTheVehicleLeavesTheirVolumes) {
  Drive run(14, 1);
  GameObject& up = run.Named("UpMarker");
  GameObject& down = run.Named("DownMarker");
  bool upShown = up.activeSelf();
  int swaps = 0;
  ASSERT_TRUE(run.UntilEnded([&] {
    EXPECT_NE(up.activeSelf(), down.activeSelf()) << "one marker of the pair shows at a time";
    if (up.activeSelf() != upShown) ++swaps;
    upShown = up.activeSelf();
  })) << run.output();
  EXPECT_GE(swaps, 1);
}

TEST(CourseProps, ArrivalInTheBayUntagsTheVehicleAndSwitchesTheZoneOff) {
  Drive run(1, 0);
  ASSERT_EQ(run.Run("until CompleteStatus.reached == true timeout 30\n"), 0) << run.output();
  auto& zone = *run.Named("BayTrigger").GetComponent<CompleteStatus>();
  EXPECT_FALSE(zone.gameObject().GetComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(zone._arrow->activeSelf());
  EXPECT_TRUE(zone._light->activeSelf());
  EXPECT_EQ(zone.ColorMesh->color.g, zone._Colors[1].g);
  // The collider that entered lost the player's tag; the vehicle keeps no control.
  GameObject* vehicle = GameManager::Instance()->DrivenVehicle();
  int untagged = vehicle->CompareTag("Untagged") ? 1 : 0;
  for (Transform* child : vehicle->transform().children())
    untagged += child->gameObject().CompareTag("Untagged");
  EXPECT_GE(untagged, 1);
  EXPECT_FALSE(vehicle->GetComponent<VehicleController>()->canControl);
  // Confetti on a large device for 1 s, the level 1.5 s after arrival.
  EXPECT_EQ(run.Run("expect active Confetti0 == true\nwait 1.05\nexpect active Confetti0 == false\n"
                    "expect GameManager.IsGameCompletedOrFail == false\nwait 0.5\n"
                    "expect GameManager.IsGameCompletedOrFail == true\n"),
            0)
      << run.output();
}

}  // namespace
}  // namespace gb
