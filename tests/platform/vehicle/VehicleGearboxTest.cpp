// Engine and gearbox: engine speed when engaged and in neutral, the shifting delay, the upshift
// hook and the judged-shift kicks.
#include <gtest/gtest.h>

#include <numbers>

#include "platform/vehicle/VehicleFixture.h"

namespace gb::test {
namespace {

// Checks the drive train through the controller's public state: engine speed, current gear,
// direction and body velocity. Gas and neutral are set by hand and some shifts are called
// directly, while a hook on the Course reports the vehicle's state during an upshift. Building a
// Course resets the shared settings, so a test turns the automatic gearbox off only afterwards.
const VehicleSetup& Scout() { return Vehicles().front(); }

TEST(VehicleGearbox, EngagedEngineTurnsWithTheWheels) {
  Course c(Scout());
  // The formula below uses the first gear's ratio, so the gearbox must not shift up on the way to
  // 30 km/h.
  VehicleSettings::Instance().useAutomaticGear = false;
  c.ReachSpeed(30);
  c.Steps(25);  // coasting: the clutch has caught up with the wheels
  float wheelRpm =
      c.body().velocity().magnitude() / Scout().wheelRadius * 60 / (2 * std::numbers::pi_v<float>);
  float formula = wheelRpm * Scout().gearRatios[0] * Scout().finalRatio;
  EXPECT_EQ(c.car->currentGear, 0);
  EXPECT_GT(formula, 2000);
  EXPECT_NEAR(c.car->rawEngineRPM, formula, formula * 0.01f);
}

TEST(VehicleGearbox, NeutralRevsFreelyUpToTheLimiterWithoutDrive) {
  Course c(Scout());
  c.Steps(50);
  c.car->neutralGear = true;
  c.car->gasInput = 1;
  float top = 0;
  for (int step = 0; step < 150; ++step) {
    c.Steps(1);
    top = std::max(top, c.car->rawEngineRPM);
  }
  EXPECT_LE(top, c.car->maxEngineRPM + 100);
  EXPECT_GT(top, c.car->maxEngineRPM - 300);
  EXPECT_LT(c.car->speed, 0.1f);
  c.car->gasInput = 0;
  c.Steps(150);
  EXPECT_NEAR(c.car->rawEngineRPM, c.car->minEngineRPM, 1);
}

TEST(VehicleGearbox, ShiftingDelayKeepsTheGearBeingLeftCurrent) {
  Course c(Scout());
  VehicleSettings::Instance().useAutomaticGear = false;
  c.car->gasInput = 1;
  c.Steps(50);
  int seenByHook = -2;
  bool changingInHook = false;
  c.hooks.gearShiftedUp = [&](VehicleController& v) {
    seenByHook = v.currentGear;
    changingInHook = v.changingGear;
  };
  c.car->GearShiftUp();
  EXPECT_EQ(seenByHook, 0);
  EXPECT_TRUE(changingInHook);
  int gapSteps = 0;
  // The step limit keeps a change that never completes from hanging the test.
  while (c.car->changingGear && gapSteps < 100) {
    EXPECT_EQ(c.car->currentGear, 0);
    c.Steps(1);
    ++gapSteps;
  }
  EXPECT_EQ(c.car->currentGear, 1);
  EXPECT_NEAR(gapSteps * 0.02, c.car->gearShiftingDelay, 0.02 + 1e-6);
  // A second upshift while one is under way does nothing, and neither does one out of top gear.
  c.car->GearShiftUp();
  // Resetting the marker shows whether the hook runs again; -2 left in place means the second call
  // was ignored.
  seenByHook = -2;
  c.car->GearShiftUp();
  EXPECT_EQ(seenByHook, -2);
}

TEST(VehicleGearbox, JudgedShiftKicksAreFiveMetresPerSecondAlongZForAnyMass) {
  for (float mass : {1637.0f, 6000.0f}) {
    Course c(Scout());
    c.body().mass = mass;
    c.Steps(50);
    Vector3 before = c.body().velocity();
    c.car->PerfectShift();
    // The change in speed is the same at 1637 and 6000 kg, which a fixed impulse would not give.
    EXPECT_EQ(c.body().velocity() - before, (Vector3{0, 0, -5})) << mass;
    before = c.body().velocity();
    c.car->Late_EarlyShift();
    EXPECT_EQ(c.body().velocity() - before, (Vector3{0, 0, 5})) << mass;
  }
}

TEST(VehicleGearbox, AutomaticUpshiftsOnTheWayToSpeedAndNeverSelectsReverse) {
  Course c(Scout());
  c.car->gasInput = 1;
  int highest = 0;
  c.Until(
      [&] {
        highest = std::max(highest, c.car->currentGear);
        EXPECT_EQ(c.car->direction, 1);
        return c.car->speed > 120;
      },
      30);
  EXPECT_GE(highest, 2);  // three gears on the way to 120 km
  c.car->gasInput = 0;
  c.car->brakeInput = 1;
  // At friction 1, braking from 120 km/h takes about 33.3 / 9.81 = 3.4 s, so these 6 s include a
  // stretch at rest with the brake still held.
  c.Steps(300);
  EXPECT_EQ(c.car->direction, 1);
  EXPECT_EQ(c.car->currentGear, 0);
}

}  // namespace
}  // namespace gb::test
