// The parking driving display as the player works it: keyboard gas against the automatic brake,
// the gear lever by key and by drag, the gas pedal's drag change on pointer down and up, and the
// keys of the display's buttons.
#include <gtest/gtest.h>

#include "parking/GameManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayout.h"
#include "platform/vehicle/DashboardButton.h"
#include "platform/vehicle/SetControlScheme.h"
#include "platform/vehicle/SteeringWheel.h"
#include "platform/vehicle/VehicleCamera.h"
#include "support/ParkingLevel.h"

namespace gb {
namespace {

constexpr Vector2 kScreen{1280, 720};

/// Level 1 after its first frame. Keys pressed here are let go with the fixture: the input
/// state outlives the level.
struct Controls : ::testing::Test {
  test::ParkingLevel level{1};
  GameManager* gm = nullptr;
  VehicleController* car = nullptr;

  void SetUp() override {
    ASSERT_EQ(level.Run("frames 1\n"), 0) << level.output();
    gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    car = gm->DrivenController();
    ASSERT_NE(car, nullptr);
  }
  void TearDown() override {
    // The scheme lasts for the run: the next test starts with the buttons again.
    SetControlScheme::Select(SetControlScheme::Buttons);
    Input::state().ReleaseAll();
    Input::state().BeginFrame();
  }
  /// A key's press lasts one frame as a "down", as the window's frame loop has it.
  void Tap(const char* key) {
    Input::state().PressKey(key);
    Frames(1);
    Input::state().ReleaseKey(key);
    Frames(1);
  }
  void Frames(int n) {
    for (int f = 0; f < n; ++f) {
      ASSERT_EQ(level.Run("frames 1\n"), 0) << level.output();
      Input::state().BeginFrame();
    }
  }
  Vector2 CentreOf(const std::string& name) {
    GameObject& object = level.Named(name);
    for (const UiElement& e : UiLayout::Collect({&level.scene()}, kScreen))
      if (e.object == &object) return {e.rect.x + e.rect.width / 2, e.rect.y + e.rect.height / 2};
    ADD_FAILURE() << name << " is not on screen";
    return {};
  }
  EventSystem& events() { return *level.scene().FindObjectOfType<EventSystem>(); }
};

TEST_F(Controls, KeyboardGasDrivesOffWithoutTheAutomaticBrake) {
  Input::state().PressKey("up");
  Frames(90);
  EXPECT_FALSE(gm->brakePREssing->isPressing) << "held Up is gas: the brake lets go";
  EXPECT_FALSE(level.Named("BrakeLightLeft").activeSelf());
  EXPECT_GT(car->speed, 10);
  Input::state().ReleaseKey("up");
  Frames(2);
  EXPECT_TRUE(gm->brakePREssing->isPressing);
  EXPECT_TRUE(level.Named("BrakeLightLeft").activeSelf());
}

TEST_F(Controls, TheGearLeverStartsInDriveAndShiftsByKey) {
  auto* lever = level.Named("GearLever").GetComponent<DashboardButton>();
  ASSERT_NE(lever, nullptr);
  EXPECT_EQ(lever->gearDirection, 0);
  EXPECT_EQ(car->direction, 1);
  EXPECT_FLOAT_EQ(car->maxSpeed, 35) << "starting in drive is no lever move: the speed mode holds";
  Tap("q");
  Frames(30);
  EXPECT_EQ(lever->gearDirection, 3);
  EXPECT_EQ(car->direction, -1);
  EXPECT_FLOAT_EQ(car->maxSpeed, 120);
  EXPECT_TRUE(VehicleCamera::isCameraMove);
  Tap("e");
  Frames(30);
  EXPECT_EQ(lever->gearDirection, 0);
  EXPECT_EQ(car->direction, 1);
}

TEST_F(Controls, TheGearLeverFollowsADrag) {
  auto* bar = level.Named("GearLever").GetComponent<Slider>();
  Vector2 centre = CentreOf("GearLever");
  events().PointerDown({centre.x + 100, centre.y}, kScreen);
  events().PointerUp({centre.x + 100, centre.y}, kScreen);
  Frames(30);
  EXPECT_GT(bar->value(), 0.5f);
  EXPECT_EQ(car->direction, -1);
}

TEST_F(Controls, TheGasPedalEasesTheDragWhileHeld) {
  Rigidbody* body = gm->VarnoRB[0].get();
  Vector2 gas = CentreOf("GasPedal");
  events().PointerDown(gas, kScreen);
  EXPECT_TRUE(gm->RacePRessing->isPressing);
  EXPECT_FLOAT_EQ(body->drag, 0.05f);
  Frames(30);
  // Let go off the pedal: it still lets go.
  events().PointerUp({640, 360}, kScreen);
  EXPECT_FALSE(gm->RacePRessing->isPressing);
  EXPECT_FLOAT_EQ(body->drag, 2);
}

TEST_F(Controls, TheWheelTurnsWithASidewaysDragAndSpringsBack) {
  ASSERT_EQ(level.Run("call GameManager.Controls 2\n"), 0) << level.output();
  auto* wheel = level.Named("SteeringWheel").GetComponent<SteeringWheel>();
  Vector2 centre = CentreOf("SteeringWheel");
  Input::state().MoveMouse(centre, {});
  Input::state().SetMouseButton(0, true);
  events().PointerDown(centre, kScreen);
  Input::state().MoveMouse({centre.x + 60, centre.y}, {60, 0});
  Frames(3);
  EXPECT_FLOAT_EQ(wheel->angle, 60 * wheel->dragDegreesPerPixel);
  EXPECT_GT(car->steerInput, 0.2f) << "the wheel steers the vehicle to the right";
  auto* drawn = level.Named("SteeringWheel").GetComponent<RectTransform>();
  EXPECT_FLOAT_EQ(drawn->rotation, wheel->angle) << "the wheel on the screen turns with the drag";
  Input::state().SetMouseButton(0, false);
  events().PointerUp({centre.x + 60, centre.y}, kScreen);
  Frames(30);
  EXPECT_FLOAT_EQ(wheel->angle, 0);
  EXPECT_FLOAT_EQ(drawn->rotation, 0);
}

TEST_F(Controls, KeysPressTheDisplaysButtons) {
  Tap("escape");
  EXPECT_TRUE(gm->isPause);
  EXPECT_TRUE(level.Named("PauseMenu").activeSelf()) << "the key that opened it does not close it";
  Tap("escape");
  EXPECT_FALSE(gm->isPause);
  auto* camera = level.scene().FindObjectOfType<VehicleCamera>();
  int views = camera->cameraSwitchCount;
  Tap("c");
  EXPECT_NE(camera->cameraSwitchCount, views);
}

}  // namespace
}  // namespace gb
