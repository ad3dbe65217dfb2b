// The vehicles' freeze rule and the dashboard switch ask whichever mode controllers the game
// knows, shown here with a stand-in mode in a scene that has no parking controller.
#include <gtest/gtest.h>

#include "app/GameHooks.h"
#include "core/ModeController.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleFixture.h"

namespace gb::test {
namespace {

class StandInMode : public Component, public ModeController {
 public:
  static inline Ref<StandInMode> instance;
  bool paused = false;
  std::vector<bool> dashboard;

  StandInMode() { instance = this; }
  bool Paused() const override { return paused; }
  int Level() const override { return 1; }
  int LevelCount() const override { return 1; }
  GameObject* DrivenVehicle() const override { return nullptr; }
  void Complete() override {}
  void Fail() override {}
  void ShowDashboard(bool active) override { dashboard.push_back(active); }
  static void Bind(ClassBinder<StandInMode>&) {}
};

struct StandInCourse : Course {
  StandInMode* mode = nullptr;
  StandInCourse() : Course(Vehicles().front(), 10) {
    game.modes().Add("StandIn", []() -> ModeController* { return StandInMode::instance.get(); });
    // The course fixture gives the platform's own tests no hooks; this one has the game's.
    hooks = GameHooks(game.modes());
    mode = &game.engine().activeScene().CreateObject("Mode").AddComponent<StandInMode>();
    car->brakeInput = 1;
  }
};

TEST(ModeControllers, VehiclesFreezeWhileEveryModeIsAbsentOrPaused) {
  StandInCourse c;
  c.Steps(75);
  EXPECT_FALSE(c.body().isKinematic) << "a running mode lets its vehicles drive";
  Vector3 held = c.position();
  c.mode->paused = true;
  c.Steps(50);
  EXPECT_TRUE(c.body().isKinematic);
  EXPECT_EQ(c.position(), held);
  c.mode->paused = false;
  c.Steps(5);
  EXPECT_FALSE(c.body().isKinematic);
  c.game.engine().Destroy(c.mode->gameObject());
  c.Steps(5);
  EXPECT_TRUE(c.body().isKinematic) << "with no mode controller in the scene the vehicle stands";
}

TEST(ModeControllers, TheHoodViewShowsTheRunningModesDashboard) {
  StandInCourse c;
  c.hooks.dashboardView(true);
  c.hooks.dashboardView(false);
  EXPECT_EQ(c.mode->dashboard, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace gb::test
