// The dashboard values follow the player's active vehicle frame by frame.
#include <gtest/gtest.h>

#include "platform/vehicle/DashboardInputs.h"
#include "platform/vehicle/VehicleFixture.h"

namespace gb::test {
namespace {

TEST(DashboardInputs, CopiesTheActiveVehicleEveryFrameAndKeepsValuesWithoutOne) {
  Course c(Vehicles()[0]);
  auto& dash =
      c.game.engine().activeScene().CreateObject("Dashboard").AddComponent<DashboardInputs>();
  VehicleRegistry::SetActivePlayerVehicle(c.car);
  c.car->gasInput = 1;
  c.car->indicatorsOn = IndicatorState::Left;
  // Two seconds of full gas move speed and engine speed well away from their resting values, so
  // values that were not copied would show.
  c.Steps(100);
  EXPECT_TRUE(dash.hasVehicle);
  EXPECT_FLOAT_EQ(dash.KMH, c.car->speed);
  EXPECT_FLOAT_EQ(dash.RPM, c.car->engineRPM);
  EXPECT_EQ(dash.Gear, c.car->currentGear);
  EXPECT_EQ(dash.indicators, IndicatorState::Left);
  float last = dash.KMH;
  // The gas stays on and the car goes on changing speed, so an unchanged KMH means that copying
  // has stopped.
  VehicleRegistry::SetActivePlayerVehicle(nullptr);
  c.Steps(5);
  EXPECT_FALSE(dash.hasVehicle);
  EXPECT_EQ(dash.KMH, last);
}

}  // namespace
}  // namespace gb::test
