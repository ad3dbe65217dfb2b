/*
 * Opens the off-road preview twice, without and with the free camera option, and checks which
 * component steers the main camera. With the option on, it holds keys through the same scenario
 * runner and compares the camera's place and heading before and after. The scripts run in order on
 * one game, so each key press acts on the state the script before it left.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "ambience/Player.h"
#include "app/ScenarioRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/vehicle/VehicleCamera.h"
#include "support/GameData.h"

namespace gb {
namespace {

AppOptions Options(bool freeCamera) {
  AppOptions options = test::GameDataOptions();
  options.freeCamera = freeCamera;
  return options;
}

TEST(FreeCamera, FliesTheOffroadPreviewOnTheArrowKeysAndIsOffForPlayers) {
  for (bool on : {false, true}) {
    std::ostringstream out;
    ScenarioRunner runner(Options(on), out);
    ASSERT_EQ(runner.RunText("pref set int Mode2Level 1\nlaunch 3\nframes 2\n", "preview"), 0)
        << out.str();
    GameObject& eye = *Engine::Current().activeScene().FindWithTag("MainCamera");
    EXPECT_EQ(eye.GetComponent<Player>() != nullptr, on);
    EXPECT_EQ(eye.GetComponent<VehicleCamera>()->enabled(), !on);
    if (!on) continue;
    Vector3 from = eye.transform().position();
    Vector3 ahead = eye.transform().forward();
    ASSERT_EQ(runner.RunText("hold up 1\n", "preview"), 0) << out.str();
    // About a second at full input, 10 m a second, along where it looks.
    Vector3 moved = eye.transform().position() - from;
    // The dot product with the old forward direction ignores sideways drift and turns negative for
    // backward flight.
    EXPECT_NEAR(Vector3::Dot(moved, ahead), 10, 1.0);
    float yaw = eye.transform().eulerAngles().y;
    ASSERT_EQ(runner.RunText("hold d 1.5\n", "preview"), 0) << out.str();
    float turned = eye.transform().eulerAngles().y - yaw;
    // Yaw wraps at 360: turning 90 from 300 reads 30, and 30 - 300 = -270 becomes 90 again. 1.5 s
    // at 60 degrees a second gives the 90.
    EXPECT_NEAR(turned < 0 ? turned + 360 : turned, 90, 6) << "60 degrees a second to the right";
  }
}

}  // namespace
}  // namespace gb
