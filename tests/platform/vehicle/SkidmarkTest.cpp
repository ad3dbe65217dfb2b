// Skid trails on the real physics: a vehicle's rear wheels get trails of their own that lie on
// the road; under the sliding rule they mark while the wheel brakes hard at speed and not while
// it rolls calmly or stands, and under the plain rule whenever the wheel is on the ground.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/TrailRenderer.h"
#include "platform/vehicle/Skidmark.h"
#include "platform/vehicle/VehicleFixture.h"

namespace gb::test {
namespace {

struct Marked {
  explicit Marked(bool onlyWhenSkidding) : course(Vehicles().front()) {
    skid = &course.car->gameObject().AddComponent<Skidmark>();
    skid->onlyWhenSkidding = onlyWhenSkidding;
    course.car->brakeInput = 1;
    course.Steps(75);  // onto its springs
    course.car->brakeInput = 0;
  }
  TrailRenderer& left() { return *skid->skidLeft; }
  TrailRenderer& right() { return *skid->skidRight; }
  Course course;
  Skidmark* skid = nullptr;
};

TEST(Skidmark, WatchesTheRearWheelsWithTrailsOnTheRoad) {
  Marked m(false);
  ASSERT_TRUE(m.skid->leftWheel && m.skid->rightWheel);
  EXPECT_EQ(m.skid->leftWheel->gameObject().name, "RearLeft");
  EXPECT_EQ(m.skid->rightWheel->gameObject().name, "RearRight");
  Vector3 l = m.left().transform().position(), r = m.right().transform().position();
  EXPECT_NEAR(l.y, 0.02f, 0.03f) << "the ground's top is at 0";
  EXPECT_LT(l.x, r.x);
  EXPECT_LT(l.z, 0) << "behind the body's centre";
  EXPECT_TRUE(m.left().emitting) << "the plain rule: a wheel on the ground marks";
  EXPECT_TRUE(m.right().emitting);
}

TEST(Skidmark, SlidingRuleMarksHardBrakingAtSpeedOnly) {
  Marked m(true);
  EXPECT_FALSE(m.left().emitting) << "standing";
  m.course.ReachSpeed(40);
  m.course.Steps(1);
  EXPECT_FALSE(m.left().emitting) << "rolling at 40 km/h";
  EXPECT_TRUE(m.left().points().empty());
  m.course.car->brakeInput = 1;
  m.course.Steps(10);
  EXPECT_TRUE(m.left().emitting) << "full brake at speed";
  EXPECT_TRUE(m.right().emitting);
  EXPECT_GE(m.left().points().size(), 2u);
  m.course.Until([&] { return m.course.car->speed < 1; }, 20);
  m.course.Steps(5);
  EXPECT_FALSE(m.left().emitting) << "stopped with the brake still held";
}

}  // namespace
}  // namespace gb::test
