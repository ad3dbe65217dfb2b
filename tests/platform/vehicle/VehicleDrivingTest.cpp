// The vehicles on the real physics: standing, holding on slopes, braking, traction, speed caps,
// turning, triggers on the road, walls, repeatability and freezing.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/vehicle/VehicleFixture.h"

namespace gb::test {
namespace {

// Drives vehicles from the shared list on a ground box with real physics and checks how the body
// moves. Each check builds a fresh Course, writes pedal and steering inputs straight to the
// controller, advances in frames of 0.02 s and reads pose, speed or wheel contact back. Inputs
// stay as set until something changes them, so settling, reaching speed and starting the manoeuvre
// must happen in that order.
constexpr float kG = 9.81f;

const VehicleSetup& Spec(const std::string& name) {
  for (const auto& s : Vehicles())
    if (s.name == name) return s;
  throw std::runtime_error("no vehicle " + name);
}

int Grounded(VehicleController& car) {
  int n = 0;
  for (auto& w : car.wheels) n += w->isGrounded ? 1 : 0;
  return n;
}

/// Rolls the vehicle onto its springs with the brake held, so every check starts at rest.
void Settle(Course& c, double seconds = 1.5) {
  c.car->brakeInput = 1;
  c.Steps(static_cast<int>(seconds / 0.02));
  c.car->brakeInput = 0;
}

struct Counter : Component {
  int enters = 0, exits = 0, stays = 0;
  void OnTriggerEnter(Collider&) override { ++enters; }
  void OnTriggerStay(Collider&) override { ++stays; }
  void OnTriggerExit(Collider&) override { ++exits; }
};

TEST(VehicleDriving, EverySuvSettlesOnItsSpringsAndStandsStill) {
  for (const auto& spec : Vehicles()) {
    SCOPED_TRACE(spec.name);
    Course c(spec);
    float start = c.position().y;
    c.Steps(150);
    EXPECT_EQ(Grounded(*c.car), 4);
    // The body starts with the springs at rest; it sinks by the static sag, mg / 4k on average.
    float sag = start - c.position().y;
    // For example, 1600 kg on four springs of 40000 N/m sinks 15696 / 160000 = 0.098 m, and the
    // check allows about 1 cm either way.
    float expected = spec.mass * kG / (4 * spec.spring);
    EXPECT_NEAR(sag, expected, expected * 0.1f);
    EXPECT_LT(c.car->speed, 0.05f);
    EXPECT_LT(c.body().angularVelocity().magnitude(), 0.05f);
    // The body box clears the road.
    RaycastHit hit;
    ASSERT_TRUE(c.world->Raycast(c.position() + Vector3{0, 0.3f, 0}, {0, -1, 0}, 5, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Ground");
  }
}

TEST(VehicleDriving, BrakeHoldsOnSlopesWithoutCreeping) {
  for (float grade : {0.0f, 10.0f, 30.0f}) {
    SCOPED_TRACE(grade);
    Course c(Spec("Ranger"), grade);
    c.car->brakeInput = 1;
    c.Steps(75);
    // The reference is taken after 1.5 s on the brake, so the springs settling is not counted as
    // creep over the following 10 s.
    Vector3 held = c.position();
    c.Steps(500);
    EXPECT_LT((c.position() - held).magnitude(), 0.05f);
    EXPECT_EQ(Grounded(*c.car), 4);
  }
}

TEST(VehicleDriving, BrakingDistanceFollowsGripAndNotTheStepRate) {
  // Braking is grip-limited on every SUV: d = v² / (2 μ g). From 35 km/h at μ 1 that is 4.8 m.
  for (float kmh : {35.0f, 60.0f, 80.0f}) {
    double distance[2];
    int i = 0;
    for (double substep : {0.01, 0.005}) {
      Course c(Spec("Voyager"), 0, substep);
      Settle(c);
      float v = kmh / 3.6f;
      c.body().setVelocity(c.car->transform().forward() * v);
      Vector3 from = c.position();
      c.car->brakeInput = 1;
      c.Steps(1);
      c.Until([&] { return c.body().velocity().magnitude() * 3.6f < 0.05f; }, 10);
      distance[i++] = (c.position() - from).magnitude();
      // At 80 km/h this is 22.2² / 19.62 = 25.2 m, so 22.7 to 27.7 m passes.
      double theory = v * v / (2 * kG);
      EXPECT_NEAR(distance[i - 1], theory, theory * 0.1) << kmh << " km/h at " << substep << " s";
    }
    EXPECT_NEAR(distance[0], distance[1], distance[0] * 0.05) << kmh << " km/h";
  }
}

TEST(VehicleDriving, FullThrottleNeverOutgripsTheTyres) {
  for (float mu : {0.9f, 0.5f}) {
    SCOPED_TRACE(mu);
    Course c(Spec("Striker"), 0, 0.01, mu);
    Settle(c);
    c.car->gasInput = 1;
    float last = 0, peak = 0;
    for (int step = 0; step < 150; ++step) {
      c.Steps(1);
      float v = Vector3::Dot(c.body().velocity(), c.car->transform().forward());
      // Acceleration over one frame. At μ 0.5 the peak must lie above 2.45 and may not pass 5.40
      // m/s².
      peak = std::max(peak, (v - last) / 0.02f);
      last = v;
    }
    EXPECT_LE(peak, 1.1f * mu * kG);
    EXPECT_GT(peak, 0.5f * mu * kG);  // and it does use the grip
  }
}

TEST(VehicleDriving, HardTurnAt60DoesNotRollTheVehicleOver) {
  for (const auto& spec : Vehicles()) {
    SCOPED_TRACE(spec.name);
    Course c(spec);
    Settle(c, 0.5);
    c.ReachSpeed(60);
    c.car->gasInput = 0.3f;
    c.car->steerInput = 1;
    float worstRoll = 0, peakLateral = 0;
    for (int step = 0; step < 100; ++step) {
      c.Steps(1);
      Vector3 up = c.car->transform().up();
      // Angle between the body's up axis and the vertical, so pitch counts too. Without the clamp,
      // rounding up.y just above 1 would give NaN, which std::max would silently drop.
      worstRoll = std::max(worstRoll, std::acos(std::clamp(up.y, -1.0f, 1.0f)) * 57.3f);
      Vector3 v = c.body().velocity();
      float yawRate = c.body().angularVelocity().y / 57.3f;
      // Yaw rate in radians times speed gives the sideways acceleration: 0.5 rad/s at 16.7 m/s is
      // 8.3 m/s², over the 5.9 asked for below.
      peakLateral = std::max(peakLateral, std::fabs(yawRate) * v.magnitude());
    }
    EXPECT_LT(worstRoll, 30.0f);
    EXPECT_GT(peakLateral, 0.6f * kG);  // a turn this hard is what the check is about
  }
}

TEST(VehicleDriving, WheelsStayGroundedThroughATriggerThatSeesOneEnterAndOneExit) {
  Course c(Spec("Scout"));
  GameObject& bay = c.game.engine().activeScene().CreateObject("Bay");
  // With a depth of 6 the bay spans z 27 to 33, so a vehicle at z 45 has left it.
  bay.transform().setPosition({0, 1, 30});
  auto& box = bay.AddComponent<BoxCollider>();
  box.size = {6, 2, 6};
  box.isTrigger = true;
  auto& counter = bay.AddComponent<Counter>();
  Settle(c, 0.5);
  c.ReachSpeed(40);
  c.car->gasInput = 0.4f;
  int airborne = 0;
  c.Until(
      [&] {
        // Summed over the frames, so one wheel off the road for a single frame already fails the
        // check.
        airborne += 4 - Grounded(*c.car);
        return c.position().z > 45;
      },
      10);
  EXPECT_EQ(airborne, 0);
  EXPECT_EQ(counter.enters, 1);
  EXPECT_EQ(counter.exits, 1);
  EXPECT_GT(counter.stays, 0);
}

TEST(VehicleDriving, SpeedCapHoldsOnTheFlatAndDownhill) {
  struct Case {
    float cap, grade;
  };
  for (Case k :
       {Case{35, 0}, Case{60, 0}, Case{80, 0}, Case{120, 0}, Case{35, -10}, Case{60, -10}}) {
    SCOPED_TRACE(testing::Message() << k.cap << " km/h on " << k.grade << " %");
    Course c(Spec("Striker"), k.grade);
    c.car->maxSpeed = k.cap;
    Settle(c, 0.5);
    c.car->gasInput = 1;
    double reached = c.Until([&] { return c.car->speed >= k.cap - 1; }, 20);
    // Until gives back at least the limit when time runs out, so a vehicle that never gets near
    // its cap fails here.
    ASSERT_LT(reached, 20);
    float over = 0, top = 0;
    for (int step = 0; step < 200; ++step) {
      c.Steps(1);
      top = std::max(top, c.car->speed);
      // Time spent without a break more than 1 km/h above the cap; one frame back under resets it,
      // so short overshoots pass.
      over = c.car->speed > k.cap + 1 ? over + 0.02f : 0;
      EXPECT_LE(over, 0.5f);
    }
    EXPECT_GT(top, k.cap - 1);
  }
}

TEST(VehicleDriving, ThinWallStopsAVehicleAt80) {
  Course c(Spec("Scout"));
  GameObject& wall = c.game.engine().activeScene().CreateObject("Wall");
  wall.transform().setPosition({0, 1.5f, 12});
  wall.AddComponent<BoxCollider>().size = {10, 3, 0.2f};
  Settle(c, 0.5);
  // At 22.2 m/s the body covers 0.22 m in a 0.01 s substep, more than the wall's 0.2 m, so its
  // front can pass from one side to the other between two substeps.
  c.body().setVelocity({0, 0, 80 / 3.6f});
  c.Steps(100);
  EXPECT_LT(c.position().z, 12);
}

/// A fixed sequence of inputs; returns the final pose.
std::pair<Vector3, Quaternion> ScriptedDrive() {
  Course c(Spec("Trailhawk"));
  Settle(c, 0.5);
  for (int step = 0; step < 300; ++step) {
    c.car->gasInput = step < 150 ? 1.0f : 0.2f;
    // One full left-right swing takes about 126 steps, so steering overlaps full gas, part gas
    // and, after step 250, the brake.
    c.car->steerInput = std::sin(step * 0.05f);
    c.car->brakeInput = step > 250 ? 1.0f : 0.0f;
    c.Steps(1);
  }
  return {c.position(), c.car->transform().rotation()};
}

TEST(VehicleDriving, SameInputsGiveTheSamePose) {
  auto [p1, r1] = ScriptedDrive();
  auto [p2, r2] = ScriptedDrive();
  EXPECT_EQ(p1, p2);
  EXPECT_EQ(r1, r2);
  EXPECT_GT(p1.magnitude(), 20);  // it did drive
}

TEST(VehicleDriving, FreezeAndReleaseKeepThePose) {
  Course c(Spec("Mammoth"), 10);
  bool frozen = false;
  // The lambda reads the local flag by reference, so flipping it changes the answer on the next
  // query.
  c.hooks.freezeVehicle = [&](const VehicleController&) { return frozen; };
  c.car->brakeInput = 1;
  c.Steps(75);
  Vector3 held = c.position();
  frozen = true;
  c.Steps(50);
  EXPECT_TRUE(c.body().isKinematic);
  EXPECT_EQ(c.position(), held);
  frozen = false;
  c.Steps(50);
  EXPECT_FALSE(c.body().isKinematic);
  EXPECT_LT((c.position() - held).magnitude(), 0.01f);
  EXPECT_EQ(Grounded(*c.car), 4);
}

}  // namespace
}  // namespace gb::test
