// The garage's turning display as the menu scene builds it: a drag spins the turntable through
// its rigid body (which needs a shape to have any inertia) and the spin runs down after release;
// the slow turn goes on with the game's time stopped.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/ScenarioRunner.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"

namespace gb::test {
namespace {

struct GarageDisplay : ::testing::Test {
  std::ostringstream out;
  ScenarioRunner runner{ParseCommandLine({"--headless"}).options, out};
  Rigidbody* body = nullptr;

  void SetUp() override {
    ASSERT_EQ(runner.RunText("pref set string PlayerProfile x\nlaunch 1\nframes 2\n", "setup.scn"),
              ScenarioRunner::kExitPassed)
        << out.str();
    GameObject* models = runner.app()->engine().Find("GarageModels");
    ASSERT_TRUE(models);
    body = models->GetComponent<Rigidbody>();
    ASSERT_TRUE(body);
  }
  void TearDown() override { LetGo(); }

  void Frames(int n) { runner.RunText("frames " + std::to_string(n) + "\n", "step.scn"); }
  /// Holds the pointer down over the empty right of the main menu, moving `dx` pixels a frame.
  void Drag(float dx, int frames) {
    Input::state().SetMouseButton(0, true);
    Input::state().MoveMouse({900, 360}, {dx, 0});
    Frames(frames);
    LetGo();
  }
  static void LetGo() {
    Input::state().SetMouseButton(0, false);
    Input::state().BeginFrame();
  }
  float Spin() const { return body->angularVelocity().y; }
};

TEST_F(GarageDisplay, DragSpinsTheTurntableEachWayAndTheSpinRunsDown) {
  Drag(12, 20);
  float right = Spin();
  EXPECT_LT(right, -20) << "dragging right spins about the down axis, degrees per second";
  Frames(180);
  EXPECT_LT(std::abs(Spin()), std::abs(right) * 0.1f);

  Drag(-12, 20);
  EXPECT_GT(Spin(), 20);
}

TEST_F(GarageDisplay, SlowTurnGoesOnWithTheGameTimeStopped) {
  Transform& turntable = body->transform();
  float before = turntable.rotation().eulerAngles().y;
  runner.app()->engine().time().setTimeScale(0);
  Frames(60);  // one second of real time at the headless frame time
  float turned = std::fmod(turntable.rotation().eulerAngles().y - before + 360.0f, 360.0f);
  EXPECT_NEAR(turned, 15, 0.5f);
}

}  // namespace
}  // namespace gb::test
