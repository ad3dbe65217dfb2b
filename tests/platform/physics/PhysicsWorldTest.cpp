// The physics world on its own: force modes, the kinematic switch both ways, trigger and
// collision events (also for kinematic bodies), and ray filters.
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

// A launched game with an empty scene and physics installed, plus helpers that fill the scene with
// boxes and balls. The physics world is released before the game it was installed into, both by
// the explicit reset and by the member order, so game has to stay declared first.
struct World {
  TestGame game{{R"({"name": "world", "objects": []})"}};
  std::unique_ptr<PhysicsWorld> world;
  World() {
    // Physics goes in before Launch, so the engine already has it when the empty scene starts.
    world = InstallPhysics(game.engine());
    game.engine().Launch(0);
  }
  ~World() { world.reset(); }
  Scene& scene() { return game.engine().activeScene(); }
  // Makes a collider without a Rigidbody, which serves as scenery or as a trigger zone. A test
  // that wants a movable box adds the Rigidbody to the returned object itself.
  GameObject& Box(const char* name, Vector3 position, Vector3 size, bool trigger = false) {
    GameObject& o = scene().CreateObject(name);
    o.transform().setPosition(position);
    auto& box = o.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return o;
  }
  Rigidbody& Ball(const char* name, Vector3 position, float mass = 1) {
    GameObject& o = scene().CreateObject(name);
    o.tag = "Ball";
    o.transform().setPosition(position);
    o.AddComponent<SphereCollider>().radius = 0.5f;
    auto& rb = o.AddComponent<Rigidbody>();
    rb.mass = mass;
    return rb;
  }
  // One frame of 0.02 s stands for one physics step in these tests, so 50 steps are one second.
  void Steps(int n) { game.Frames(n, 0.02); }
};

// Writes the callbacks down as text in the order they arrive, so a test can compare the whole
// sequence at once, and a missing, doubled or misplaced event shows up. Collisions also record the
// other object's tag.
struct Events : Component {
  std::vector<std::string> log;
  void OnTriggerEnter(Collider& c) override { log.push_back("enter " + c.gameObject().name); }
  void OnTriggerExit(Collider& c) override { log.push_back("exit " + c.gameObject().name); }
  void OnCollisionEnter(Collision& c) override {
    log.push_back("hit " + c.gameObject->name + " " + c.gameObject->tag);
  }
};

// The expected speeds follow from one 0.02 s step. Force: 100 / 10 kg * 0.02 = 0.2, and 0.05 at 40
// kg. Acceleration ignores mass: 10 * 0.02 = 0.2. Impulse ignores the step: 20 / 10 = 2 and 20 /
// 40 = 0.5. VelocityChange ignores both and gives 3.
TEST(PhysicsWorld, ForceModesChangeVelocityAsTheirUnitsSay) {
  struct Case {
    ForceMode mode;
    Vector3 push;
    float expected10kg, expected40kg;  // x velocity after one 0.02 s step
  };
  for (Case k : {Case{ForceMode::Force, {100, 0, 0}, 0.2f, 0.05f},
                 Case{ForceMode::Acceleration, {10, 0, 0}, 0.2f, 0.2f},
                 Case{ForceMode::Impulse, {20, 0, 0}, 2.0f, 0.5f},
                 Case{ForceMode::VelocityChange, {3, 0, 0}, 3, 3}}) {
    SCOPED_TRACE(static_cast<int>(k.mode));
    World w;
    Rigidbody& light = w.Ball("Light", {0, 0, 0}, 10);
    Rigidbody& heavy = w.Ball("Heavy", {0, 0, 10}, 40);
    // This step still runs with gravity, so the loop switches gravity off and clears the velocity
    // before pushing. The balls are 10 m apart and cannot touch.
    w.Steps(1);
    for (Rigidbody* rb : {&light, &heavy}) {
      rb->useGravity = false;
      rb->setVelocity({});
      rb->AddForce(k.push, k.mode);
    }
    w.Steps(1);
    EXPECT_NEAR(light.velocity().x, k.expected10kg, 1e-4);
    EXPECT_NEAR(heavy.velocity().x, k.expected40kg, 1e-4);
  }
}

TEST(PhysicsWorld, VelocityChangeAlongZIsTheSameForAnyMass) {
  World w;
  // The mass doubles as the x position, which keeps the two bodies, left in the same scene, far
  // apart.
  for (float mass : {1.0f, 2300.0f}) {
    Rigidbody& rb = w.Ball("Body", {mass, 5, 0}, mass);
    w.Steps(1);
    Vector3 before = rb.velocity();
    // No step runs between the push and the check: the velocity has to change at once, and by
    // exactly the given amount.
    rb.AddForce({0, 0, -5}, ForceMode::VelocityChange);
    EXPECT_EQ(rb.velocity() - before, (Vector3{0, 0, -5})) << mass;
  }
}

// A prop that may sleep costs nothing once it lies still, and still answers a hit, a push and a
// move by code; a body that may not sleep never does.
TEST(PhysicsWorld, ASleepingPropWakesWhenHitPushedOrMoved) {
  World w;
  w.Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
  // A light block, as a course's cone is: it slides to a stop where a ball would roll on.
  Rigidbody& prop = w.Box("Prop", {0, 0.5f, 0}, {0.5f, 1, 0.5f}).AddComponent<Rigidbody>();
  prop.mass = 4;
  prop.drag = 5;
  prop.sleepsAtRest = true;
  Rigidbody& awake = w.Ball("Awake", {5, 0.5f, 0});
  w.Steps(150);
  ASSERT_TRUE(prop.IsSleeping()) << "at rest for three seconds";
  EXPECT_FALSE(awake.IsSleeping());

  Rigidbody& striker = w.Ball("Striker", {-6, 0.5f, 0}, 200);
  // The gap from the ball's front to the prop's side is 6 - 0.5 - 0.25 = 5.25 m, about 0.66 s at 8
  // m/s, so 50 steps leave time for the hit and the slide after it.
  striker.setVelocity({8, 0, 0});
  w.Steps(50);
  EXPECT_GT(prop.transform().position().x, 0.5f) << "knocked along by the striker";

  for (const char* how : {"push", "move"}) {
    SCOPED_TRACE(how);
    // With the striker gone nothing can keep nudging the prop, and five seconds let it settle
    // again before the next way of waking it is tried.
    striker.gameObject().SetActive(false);
    w.Steps(250);
    ASSERT_TRUE(prop.IsSleeping());
    Vector3 before = prop.transform().position();
    if (std::string(how) == "push")
      prop.AddForce({0, 0, 4000});
    else
      prop.transform().setPosition(before + Vector3{0, 2, 0});
    // The position was noted before the push or move, so the distance includes the 2 m lift. That
    // the prop noticed a move by code is shown by IsSleeping turning false.
    w.Steps(2);
    EXPECT_FALSE(prop.IsSleeping());
    EXPECT_GT((prop.transform().position() - before).magnitude(), 0.05f);
  }
}

// A prop set down at rest sleeps within moments; one let go in the air at rest falls to the
// ground rather than falling asleep where it hangs.
TEST(PhysicsWorld, APropSetDownSleepsSoonAndOneInTheAirFalls) {
  World w;
  w.Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
  auto prop = [&](const char* name, Vector3 at) -> Rigidbody& {
    Rigidbody& rb = w.Box(name, at, {0.5f, 1, 0.5f}).AddComponent<Rigidbody>();
    rb.mass = 4;
    rb.sleepsAtRest = true;
    return rb;
  };
  Rigidbody& standing = prop("Standing", {0, 0.5f, 0});
  Rigidbody& hanging = prop("Hanging", {5, 3, 0});
  // Half a second is enough for the standing box but not for the other to land: from y = 3 down to
  // a rest height of 0.5 it falls 2.5 m, about 0.71 s. The 50 steps after that bring the total to
  // 1.5 s.
  w.Steps(25);
  EXPECT_TRUE(standing.IsSleeping()) << "half a second after it was set down";
  w.Steps(50);
  EXPECT_NEAR(hanging.transform().position().y, 0.5f, 0.05f) << "fell to the ground";
}

TEST(PhysicsWorld, KinematicBodyHoldsStillAndFallsAgainWhenReleased) {
  World w;
  Rigidbody& rb = w.Ball("Ball", {0, 10, 0});
  w.Steps(10);
  rb.isKinematic = true;
  // One step lets the switch take effect before the position to hold is noted. By then the ball
  // has been falling for ten steps, so a zero velocity afterwards shows that this speed was
  // dropped.
  w.Steps(1);
  Vector3 held = rb.transform().position();
  w.Steps(25);
  EXPECT_EQ(rb.transform().position(), held);
  EXPECT_EQ(rb.velocity(), Vector3{});
  rb.isKinematic = false;
  // Half a second of free fall from rest covers about 1.2 m, well past the 0.5 m asked for.
  w.Steps(25);
  EXPECT_LT(rb.transform().position().y, held.y - 0.5f);
}

TEST(PhysicsWorld, PoseBetweenStepsLiesOnTheLastStepsWayUnlessCodeMovedTheBody) {
  World w;
  Rigidbody& rb = w.Ball("Ball", {0, 10, 0});
  rb.setVelocity({5, 0, 0});
  Vector3 at;
  Quaternion turned;
  EXPECT_FALSE(rb.InterpolatedPose(0.5f, at, turned)) << "no step yet";
  w.Steps(3);
  Vector3 before = rb.transform().position();
  // A single step between the two readings makes them the ends of the last step. Alpha 0 must then
  // give the pose before it, 1 the pose after it and 0.5 the middle.
  w.Steps(1);
  Vector3 after = rb.transform().position();
  for (float alpha : {0.0f, 0.5f, 1.0f}) {
    ASSERT_TRUE(rb.InterpolatedPose(alpha, at, turned));
    EXPECT_NEAR(Vector3::Distance(at, before + (after - before) * alpha), 0, 1e-4f) << alpha;
  }
  rb.transform().setPosition({0, 20, 0});  // a respawn: drawn where it now is, not in between
  EXPECT_FALSE(rb.InterpolatedPose(0.5f, at, turned));
  // A step passes after the jump, so that the next refusal is owed to the kinematic switch and not
  // to the earlier setPosition.
  w.Steps(1);
  rb.isKinematic = true;
  EXPECT_FALSE(rb.InterpolatedPose(0.5f, at, turned));
}

TEST(PhysicsWorld, FallingBallEntersAndLeavesATriggerThenHitsTheGround) {
  World w;
  w.Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject& zone = w.Box("Zone", {0, 4, 0}, {4, 2, 4}, true);
  auto& zoneEvents = zone.AddComponent<Events>();
  Rigidbody& ball = w.Ball("Ball", {0, 8, 0});
  auto& ballEvents = ball.gameObject().AddComponent<Events>();
  // The zone spans y = 3 to 5 and the ground's top lies at 0, so a ball dropped from 8 enters,
  // leaves and then lands within three seconds. Zone and ball each hear of the trigger from their
  // own side. The ball comes to rest with its centre one radius up, at 0.5.
  w.Steps(150);
  EXPECT_EQ(zoneEvents.log, (std::vector<std::string>{"enter Ball", "exit Ball"}));
  EXPECT_EQ(ballEvents.log,
            (std::vector<std::string>{"enter Zone", "exit Zone", "hit Ground Untagged"}));
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
}

TEST(PhysicsWorld, KinematicBodyMovedByCodeStillMeetsTriggers) {
  World w;
  GameObject& bay = w.Box("Bay", {10, 0, 0}, {4, 2, 4}, true);
  auto& events = bay.AddComponent<Events>();
  Rigidbody& ball = w.Ball("Ball", {0, 0, 0});
  ball.isKinematic = true;
  w.Steps(2);
  // The bay spans x = 8 to 12. The ball jumps right into it and later right out to 30, with no
  // motion in between, so the events must come from where the body is at a step and not from a
  // path swept through the box.
  ball.transform().setPosition({10, 0, 0});
  w.Steps(2);
  EXPECT_EQ(events.log, (std::vector<std::string>{"enter Ball"}));
  ball.transform().setPosition({30, 0, 0});
  w.Steps(2);
  EXPECT_EQ(events.log, (std::vector<std::string>{"enter Ball", "exit Ball"}));
}

TEST(PhysicsWorld, RaysSkipTriggersAndTheIgnoredBodyUnlessAsked) {
  World w;
  w.Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  w.Box("Zone", {0, 2, 0}, {4, 1, 4}, true);
  Rigidbody& ball = w.Ball("Ball", {0, 4, 0});
  ball.useGravity = false;
  RaycastHit hit;
  struct Case {
    RayFilter filter;
    const char* expected;
  };
  // From y = 10 downwards the ray meets the ball's top at 4.5, the zone's at 2.5 and the ground's
  // at 0. The filter's first field lets triggers count and its second names a body to pass
  // through. Leaving out the ball therefore gives Ground, or Zone once triggers count.
  for (Case k : {Case{{}, "Ball"}, Case{{false, &ball}, "Ground"}, Case{{true, &ball}, "Zone"}}) {
    // The cast without a filter fills hit with the ball first, so the filtered cast has to
    // overwrite an older result.
    ASSERT_TRUE(w.world->Raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
    ASSERT_TRUE(w.world->Raycast({0, 10, 0}, {0, -1, 0}, 20, hit, k.filter));
    EXPECT_EQ(hit.collider->gameObject().name, k.expected);
  }
  EXPECT_FALSE(w.world->Raycast({0, 10, 0}, {0, 1, 0}, 20, hit));
  ASSERT_TRUE(w.world->Raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
  EXPECT_NEAR(hit.point.y, 4.5f, 1e-3);  // the top of the ball
}

}  // namespace
}  // namespace gb::test
