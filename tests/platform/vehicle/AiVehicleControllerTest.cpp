// The AI driver: it stops on the last of its waypoints, and with none it runs straight ahead.
#include <gtest/gtest.h>

#include "platform/vehicle/AiVehicleController.h"
#include "platform/vehicle/VehicleFixture.h"

namespace gb::test {
namespace {

TEST(AiVehicleController, DrivesAlongWaypointsAndStopsOnTheLast) {
  Course c(Vehicles()[1]);
  auto& ai = c.car->gameObject().AddComponent<AiVehicleController>();
  ai.waypoints = {{0, 0, 25}, {12, 0, 45}};
  c.Steps(1);
  EXPECT_EQ(AiVehicleController::current.get(), &ai);
  c.Until([&] { return ai.arrived && c.car->speed < 0.1f; }, 30);
  EXPECT_TRUE(ai.arrived);
  EXPECT_LT(Vector3::Distance(c.position(), {12, c.position().y, 45}), 3.0f);
}

TEST(AiVehicleController, WithoutWaypointsRunsStraightAtCruisingSpeed) {
  Course c(Vehicles()[4]);
  auto& ai = c.car->gameObject().AddComponent<AiVehicleController>();
  ai.cruiseSpeed = 80;
  c.Steps(500);
  EXPECT_NEAR(c.car->speed, 80, 3);
  EXPECT_NEAR(c.position().x, 0, 0.1f);
}

}  // namespace
}  // namespace gb::test
