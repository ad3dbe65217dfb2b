// Skid trails on the real physics: a vehicle's rear wheels get trails of their own that lie on
// the road; under the sliding rule they mark while the wheel brakes hard at speed and not while
// it rolls calmly or stands, and under the plain rule whenever the wheel is on the ground.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"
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

TEST(Skidmark, LeavingTheGroundEndsTheTrailAtOnceAndLandingStartsANewOne) {
  Marked m(false);
  m.course.ReachSpeed(30);
  m.course.Steps(5);
  ASSERT_TRUE(m.left().emitting);
  // Lift the vehicle clear of the road: its wheels find nothing under them.
  Rigidbody& body = *m.course.car->rigid();
  body.transform().setPosition(body.transform().position() + Vector3{0, 3, 0});
  m.course.Steps(1);
  EXPECT_FALSE(m.left().emitting) << "in the air";
  EXPECT_FALSE(m.right().emitting);
  double liftedAt = m.course.game.engine().time().time();
  m.course.Until([&] { return m.left().emitting; }, 5);
  double landedAt = m.course.game.engine().time().time();
  ASSERT_GT(landedAt, liftedAt + 0.2) << "a fall of 3 m takes a while";
  m.course.Steps(10);
  const TrailPoint* firstAfter = nullptr;
  for (const TrailPoint& p : m.left().points()) {
    EXPECT_FALSE(p.time > liftedAt && p.time < landedAt - 0.05)
        << "a mark written in the air at " << p.time;
    if (!firstAfter && p.time > liftedAt) firstAfter = &p;
  }
  ASSERT_NE(firstAfter, nullptr);
  EXPECT_TRUE(firstAfter->startsSegment) << "the landing starts a new trail";
}

}  // namespace
}  // namespace gb::test
