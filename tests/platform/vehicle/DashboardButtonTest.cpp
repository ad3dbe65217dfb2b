// The dashboard's gear lever (drive and three reverse positions, each move through the gearbox's
// shifting delay, a held drag for a second, the voice cue and the rear-view flag) and the
// gear-up button.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Slider.h"
#include "platform/vehicle/DashboardButton.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleFixture.h"

namespace gb::test {
namespace {

// One vehicle with a slider and a lever button on the same object. The voice cue hook captures
// this, so a rig has to stay where it was built.
struct LeverRig {
  Course course{Vehicles().front()};
  Slider* bar = nullptr;
  DashboardButton* lever = nullptr;
  std::vector<int> cues;

  explicit LeverRig(bool activeVehicle = true) {
    VehicleSettings::Instance().useAutomaticGear = false;
    if (activeVehicle) VehicleRegistry::SetActivePlayerVehicle(course.car);
    course.hooks.voiceCue = [this](int cue) { cues.push_back(cue); };
    // The flag is static and outlives a rig. Clearing it here and in the destructor keeps one
    // test's reverse gear out of the next test.
    VehicleCamera::isCameraMove = false;
    GameObject& o = course.game.engine().activeScene().CreateObject("GearLever");
    bar = &o.AddComponent<Slider>();
    // No frame runs in the constructor, so the lever starts on the test's first step, after the
    // test has prepared the car.
    lever = &o.AddComponent<DashboardButton>();
    lever->_buttonType = DashboardButtonType::GearLever;
  }
  ~LeverRig() { VehicleCamera::isCameraMove = false; }
  VehicleController& car() { return *course.car; }
  /// Drags the bar to `value`; the lever notices on the next frame.
  void Move(float value) {
    bar->setValue(value);
    course.Steps(1);
  }
};

TEST(DashboardButtonLever, StartsInTheFirstReversePositionThroughTheShiftingDelay) {
  LeverRig rig;
  // Any value other than 120 will do: the check below then shows that the lever wrote the limit.
  rig.car().maxSpeed = 35;
  rig.course.Steps(1);  // the lever starts: the bar goes to 0.25
  EXPECT_FLOAT_EQ(rig.bar->value(), 0.25f);
  EXPECT_EQ(rig.lever->gearDirection, 1);
  EXPECT_TRUE(rig.car().changingGear);
  EXPECT_EQ(rig.car().direction, 1) << "the gear being left stays current during the delay";
  EXPECT_EQ(rig.car().currentGear, 0);
  EXPECT_TRUE(rig.car().semiAutomaticGear);
  EXPECT_EQ(rig.car().maxSpeed, 120);
  EXPECT_TRUE(VehicleCamera::isCameraMove);
  EXPECT_EQ(rig.cues, std::vector<int>{1});
  // 20 steps of 0.02 s are 0.4 s, longer than the shifting delay, so the direction may be read as
  // final.
  rig.course.Steps(20);
  EXPECT_FALSE(rig.car().changingGear);
  EXPECT_EQ(rig.car().direction, -1);
}

TEST(DashboardButtonLever, DriveAndReverseAndMovesBetweenReversePositions) {
  LeverRig rig;
  rig.course.Steps(20);
  ASSERT_EQ(rig.car().direction, -1);
  // Set by hand so that the move to drive has a neutral to clear.
  rig.car().neutralGear = true;

  rig.Move(0);  // drive
  EXPECT_EQ(rig.lever->gearDirection, 0);
  EXPECT_EQ(rig.car().direction, -1) << "still reverse while the forward gear goes in";
  EXPECT_TRUE(rig.car().changingGear);
  EXPECT_FALSE(rig.car().neutralGear);
  rig.course.Steps(20);
  EXPECT_EQ(rig.car().direction, 1);
  EXPECT_EQ(rig.car().currentGear, 0);

  // cues is the running total since the rig was built. The start gave 1 and the move to drive 2,
  // so the first row expects 3; the second row stays in position 1 and adds none.
  struct Step {
    float value;
    int position;
    size_t cues;
    int direction;
  };
  // 0.3 and 0.25 share position 1; 0.6 is position 2, 1 is position 3: each move to another
  // position repeats the reverse steps, voice cue included.
  for (Step s : {Step{0.3f, 1, 3, -1}, Step{0.25f, 1, 3, -1}, Step{0.6f, 2, 4, -1},
                 Step{1.0f, 3, 5, -1}, Step{0.0f, 0, 6, 1}}) {
    SCOPED_TRACE(testing::Message() << "bar at " << s.value);
    rig.Move(s.value);
    rig.course.Steps(20);
    EXPECT_EQ(rig.lever->gearDirection, s.position);
    EXPECT_EQ(rig.cues.size(), s.cues);
    EXPECT_EQ(rig.car().direction, s.direction);
  }
}

TEST(DashboardButtonLever, HoldsTheCameraTargetWithDragForOneSecond) {
  LeverRig rig;
  GameObject& eye = rig.course.game.engine().activeScene().CreateObject("Main Camera");
  eye.AddComponent<VehicleCamera>().targetVehicle = rig.course.car;
  // Made kinematic by hand so that the check below shows the lever freeing the body while it
  // raises the drag.
  rig.car().rigid()->isKinematic = true;
  rig.course.Steps(1);
  EXPECT_EQ(rig.car().rigid()->drag, 10);
  EXPECT_FALSE(rig.car().rigid()->isKinematic);
  // The steps bracket the second: 1 + 48 are 0.98 s and still held, two more make 1.02 s and the
  // drag is back to 0.02.
  rig.course.Steps(48);
  EXPECT_EQ(rig.car().rigid()->drag, 10);
  rig.course.Steps(2);
  EXPECT_FLOAT_EQ(rig.car().rigid()->drag, 0.02f);
}

TEST(DashboardButtonLever, DoesNothingWithoutAnActiveVehicle) {
  LeverRig rig(false);
  // Passing false only skips the registration. The registry is static, so clearing it rules out a
  // vehicle that was already active.
  VehicleRegistry::SetActivePlayerVehicle(nullptr);
  rig.course.Steps(5);
  // With an active vehicle the first frame would have turned this into 1.
  EXPECT_EQ(rig.lever->gearDirection, 3);
  EXPECT_TRUE(rig.cues.empty());
  EXPECT_FALSE(rig.car().changingGear);
  EXPECT_FALSE(VehicleCamera::isCameraMove);
}

TEST(DashboardButton, GearUpShiftsTheActiveVehicle) {
  Course course(Vehicles().front());
  VehicleSettings::Instance().useAutomaticGear = false;
  VehicleRegistry::SetActivePlayerVehicle(course.car);
  auto& button =
      course.game.engine().activeScene().CreateObject("GearUp").AddComponent<DashboardButton>();
  // _buttonType was left at its default, which acts as gear up. The click only begins the shift;
  // the gear is read once the delay has passed.
  button.OnClicked();
  EXPECT_TRUE(course.car->changingGear);
  course.Steps(20);
  EXPECT_EQ(course.car->currentGear, 1);
}

}  // namespace
}  // namespace gb::test
