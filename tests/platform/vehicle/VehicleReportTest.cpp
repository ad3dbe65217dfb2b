// The road test of the six SUVs against their classes: the tuning in data/vehicles.json.
#include <gtest/gtest.h>

#include "platform/vehicle/VehicleFixture.h"
#include "platform/vehicle/VehicleReport.h"

namespace gb::test {
namespace {

TEST(VehicleReport, EverySuvAcceleratesLikeItsClassAndStopsIn35To45Metres) {
  const std::map<std::string, double> zeroTo100{{"Scout", 8.6},   {"Ranger", 7.9},
                                                {"Voyager", 8.7}, {"Trailhawk", 8.2},
                                                {"Striker", 5.2}, {"Mammoth", 11.4}};
  for (const VehicleSetup& spec : Vehicles()) {
    SCOPED_TRACE(spec.name);
    VehicleFigures f = MeasureVehicle(spec);
    EXPECT_NEAR(f.zeroTo100, zeroTo100.at(spec.name), zeroTo100.at(spec.name) * 0.15);
    EXPECT_GE(f.brake100, 35);
    EXPECT_LE(f.brake100, 45);
    EXPECT_NEAR(f.topSpeed, spec.maxSpeed, spec.maxSpeed * 0.05);
  }
}

}  // namespace
}  // namespace gb::test
