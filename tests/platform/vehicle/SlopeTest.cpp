// Every SUV on a 30 % slope of dirt: it stands still on the brake and climbs from rest.
#include <gtest/gtest.h>

#include "platform/vehicle/VehicleFixture.h"
#include "platform/vehicle/VehicleReport.h"

namespace gb::test {
namespace {

TEST(Slope, EverySuvHoldsOnTheBrakeAndClimbsThirtyPercentOfDirt) {
  for (const VehicleSetup& spec : Vehicles()) {
    SlopeFigures f = MeasureOnSlope(spec, 0.3f, 0.75f);
    EXPECT_LT(f.heldDrift, 0.05) << spec.name;
    EXPECT_LT(f.climbTime, 20) << spec.name << " never climbed 30 m";
  }
}

TEST(Slope, MudIsTooSlipperyForThirtyPercent) {
  // The slope the trail avoids: on mud the wheels spin where dirt carries the vehicle up.
  SlopeFigures mud = MeasureOnSlope(Vehicles()[2], 0.3f, 0.25f);
  SlopeFigures dirt = MeasureOnSlope(Vehicles()[2], 0.3f, 0.75f);
  EXPECT_GT(mud.climbTime, dirt.climbTime + 2);
}

}  // namespace
}  // namespace gb::test
