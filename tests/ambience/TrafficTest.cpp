// The traffic spawner and its lane drivers in a small street: how many cars are alive over time,
// their paint, and how they leave the road.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ambience/LaneDriver.h"
#include "ambience/TrafficController.h"
#include "core/DestroyVehicle.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

/// A street with two templates; `driver` is spliced into each template's components.
std::string Street(const std::string& driver) {
  // The body must stay the first child and the wheel the second, since the tests reach them as
  // GetChild(0) and GetChild(1). An empty driver text gives an empty component list, and such cars
  // stand still.
  std::string car = R"("active": false, "components": [)" + driver + R"(], "children": [
      {"name": "Body", "components": [{"type": "MeshRenderer", "mesh": "bevelledBox"}]},
      {"name": "Wheel", "rotation": [0, 0, 90], "components": [{"type": "MeshRenderer", "mesh": "cylinder"}]}])";
  // East starts at x -50 and faces +x, West at x 50 and faces the other way, on lanes 6 apart at z
  // 3 and z -3.
  return R"({"name": "street", "objects": [
    {"name": "Traffic"},
    {"name": "East", "position": [-50, 0, 3], "rotation": [0, 90, 0]},
    {"name": "West", "position": [50, 0, -3], "rotation": [0, -90, 0]},
    {"name": "CarA", )" +
         car + R"(},
    {"name": "CarB", )" +
         car + R"(},
    {"name": "Spawner", "components": [{"type": "TrafficController", "spawnPoint": ["East", "West"],
      "vehicles": ["CarA", "CarB"], "trafficParent": "Traffic"}]}]})";
}

// 100 m at 10 m/s takes 10 s, longer than the 8 or 9 s between two cycles, so one pair is still
// driving for 1 to 2 s when the next appears.
const std::string kLeavesAfter100m =
    R"({"type": "LaneDriver", "speed": 10, "laneLength": 100, "wheels": ["Wheel"]}, {"type": "DestroyVehicle"})";

// A TestGame that has loaded and launched the street; a fatal error at launch is reported at once,
// before a test counts cars.
struct Street_ : TestGame {
  explicit Street_(const std::string& driver = "") : TestGame({Street(driver)}) {
    engine().Launch(0);
    EXPECT_TRUE(engine().fatalError().empty()) << engine().fatalError();
  }
  // Counts the children of Traffic, so a car taken off the road drops out even though its object
  // is kept for another trip.
  int Cars() { return engine().activeScene().Find("Traffic")->transform().childCount(); }
  // Counts 60 frames to the second. Adding 0.5 rounds to the nearest frame, where a plain cast
  // could lose one to a product just below a whole number: 7.9 s is 474 frames.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
};

// With waits of 8 or 9 s the first cycle after the start falls at 8 to 9 s and the second at 16 to
// 18 s. The samples at 7.9, 9.1, 15.9 and 18.1 s lie just outside these spans, so the result does
// not depend on which waits were drawn.
TEST(Traffic, TwoCarsAtStartThenTwoMoreEveryEightOrNineSeconds) {
  Street_ street;  // templates that stand still and never leave
  street.Frames(1);
  EXPECT_EQ(street.Cars(), 2);
  street.Seconds(7.9);
  EXPECT_EQ(street.Cars(), 2) << "no cycle before 8 s";
  street.Seconds(1.2);  // 9.1 s
  EXPECT_EQ(street.Cars(), 4);
  street.Seconds(6.8);  // 15.9 s
  EXPECT_EQ(street.Cars(), 4) << "the second cycle comes 16 to 18 s in";
  street.Seconds(2.2);  // 18.1 s
  EXPECT_EQ(street.Cars(), 6);
  int wait = street.engine().activeScene().FindObjectOfType<TrafficController>()->randomTime;
  EXPECT_TRUE(wait == 8 || wait == 9) << wait;

  // In 30 s even waits of 9 s would bring three cycles, so a spawner running on unscaled time
  // would show up here.
  street.engine().time().setTimeScale(0);
  street.Seconds(30);
  EXPECT_EQ(street.Cars(), 6) << "a paused scene spawns nothing";
  street.engine().time().setTimeScale(1);
  // About 27.2 s of scaled time have now passed. The third cycle falls at 24 to 27 s and the
  // fourth not before 32 s, so exactly one pair is added.
  street.Seconds(9.1);
  EXPECT_EQ(street.Cars(), 8) << "spawning carries on once time runs again";
}

// 18.1 s cover the pair at the start and two more cycles, and standing cars never leave: six
// children, with CarA and CarB taking turns.
TEST(Traffic, CopiesStandAtTheirSpawnPointsEachWithItsOwnBrightPaint) {
  Street_ street;
  street.Seconds(18.1);
  auto& children = street.engine().activeScene().Find("Traffic")->transform().children();
  ASSERT_EQ(children.size(), 6u);
  for (size_t i = 0; i < children.size(); ++i) {
    GameObject& car = children[i]->gameObject();
    EXPECT_EQ(car.name, i % 2 ? "CarB" : "CarA");
    EXPECT_TRUE(car.activeSelf()) << "copies drive; the templates stay hidden";
    // These cars do not drive, so x still names the spawn point: even entries stand at East, odd
    // ones at West.
    EXPECT_NEAR(car.transform().position().x, i % 2 ? 50 : -50, 1e-4);
    Color c = car.transform().GetChild(0)->gameObject().GetComponent<MeshRenderer>()->color;
    // The largest channel is the brightness of the paint, and a smallest channel of 0 means full
    // saturation, whatever the hue.
    float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
    EXPECT_GE(high, 0.5f - 1e-6f) << "never darker than half bright";
    EXPECT_LE(high, 1.0f);
    EXPECT_NEAR(low, 0, 1e-6) << "fully saturated";
    EXPECT_EQ(c.a, 1);
  }
  auto paint = [&](size_t i) {
    return children[i]
        ->gameObject()
        .transform()
        .GetChild(0)
        ->gameObject()
        .GetComponent<MeshRenderer>()
        ->color;
  };
  // Entries 0 and 1 are the pair of the first cycle; entry 2 is the CarA copy of the second.
  EXPECT_NE(paint(0), paint(1)) << "the two cars of a cycle are painted apart";
  EXPECT_NE(paint(0), paint(2));
  // The street data gives the body no colour, so this grey is the renderer's default. Paint
  // applied to the template instead of the copy would show here.
  EXPECT_EQ(street.engine()
                .activeScene()
                .Find("CarA", true)
                ->transform()
                .GetChild(0)
                ->gameObject()
                .GetComponent<MeshRenderer>()
                ->color,
            (Color{0.8f, 0.8f, 0.8f, 1}))
      << "the template keeps its own paint";
}

// Follows the first car along its lane: 5 s at 10 m/s bring it from x -50 to 0, and 10.2 s would
// be 102 m, just past the end of the lane.
TEST(Traffic, CarsDriveTheirLaneWithTurningWheelsAndLeaveAtItsEnd) {
  Street_ street(kLeavesAfter100m);
  street.Frames(1);
  GameObject* car =
      &street.engine().activeScene().Find("Traffic")->transform().GetChild(0)->gameObject();
  // Checked before the raw pointer is used again after the trip, since that pointer would dangle
  // if the car had been destroyed.
  Ref<GameObject> first(car);
  Quaternion wheelAtStart = car->transform().GetChild(1)->localRotation;
  street.Seconds(5);
  EXPECT_NEAR(car->transform().position().x, 0, 0.5) << "10 m/s eastwards from x = -50";
  EXPECT_NEAR(car->transform().position().z, 3, 1e-3) << "it keeps to its lane";
  EXPECT_NE(car->transform().GetChild(1)->localRotation, wheelAtStart) << "the wheels turn";
  street.Seconds(5.2);
  ASSERT_TRUE(first) << "kept by its spawner for another trip";
  EXPECT_FALSE(car->activeSelf()) << "off the road through DestroyVehicle after 100 m";
  EXPECT_NE(car->transform().parent(), &street.engine().activeScene().Find("Traffic")->transform())
      << "and no longer one of the road's cars";
  // Cars live 10 s and come in pairs every 8 or 9 s: never more than two pairs at once.
  int most = 0;
  // Two pairs overlap for 1 to 2 s, so looking once a second is enough to meet them together. The
  // lower bound of 2 keeps the upper one from passing on an empty road.
  for (int s = 0; s < 600; ++s) {
    street.Seconds(1);
    most = std::max(most, street.Cars());
  }
  EXPECT_LE(most, 4) << "a 10-minute run stays bounded";
  EXPECT_GE(most, 2);
}

// Follows one copy over two trips, then lets traffic run for ten minutes to see that the number of
// scene objects stays the same.
TEST(Traffic, ACarBackFromItsLaneDrivesAgainFreshlyPaintedAndTheSceneMakesNoMoreCopies) {
  Street_ street(kLeavesAfter100m);
  Scene& scene = street.engine().activeScene();
  Transform& road = scene.Find("Traffic")->transform();
  street.Frames(2);  // past the first frame, in which the spare copies are shown once
  // Taken once the spare copies exist, so an equal count at the end means that none was made
  // later.
  const size_t objects = scene.objects().size();
  GameObject* car = &road.GetChild(0)->gameObject();
  MeshRenderer* body = car->transform().GetChild(0)->gameObject().GetComponent<MeshRenderer>();
  Color firstTrip = body->color;
  street.Seconds(10.2);
  ASSERT_FALSE(car->activeSelf()) << "off the road after 100 m";
  // Runs single frames and stops in the one that brings the car back, so its position and driven
  // distance are read before it has moved. 600 frames are 10 s, longer than the longest wait.
  for (int f = 0; f < 60 * 10 && !car->activeSelf(); ++f) street.Frames(1);
  ASSERT_TRUE(car->activeSelf()) << "a later cycle sends the same copy out again";
  EXPECT_EQ(car->transform().parent(), &road);
  auto* driver = car->GetComponent<LaneDriver>();
  EXPECT_TRUE(driver->enabled());
  EXPECT_EQ(driver->driven, 0) << "its trip starts from nothing driven";
  EXPECT_EQ(driver->currentSpeed, 10);
  EXPECT_NEAR(car->transform().position().x, -50, 1e-4) << "at its spawn point";
  EXPECT_NEAR(car->transform().position().z, 3, 1e-4);
  EXPECT_NE(body->color, firstTrip) << "each trip is painted anew";
  street.Seconds(60 * 10);
  EXPECT_EQ(scene.objects().size(), objects) << "ten minutes of traffic reuse the same copies";
  EXPECT_LE(street.Cars(), 4);
}

// No spawner keeps the cone, so here VehicleDestroy must remove the object for good. The lookup
// passes true, as for the hidden template above, so a cone that was merely hidden would still be
// found.
TEST(Traffic, DestroyVehicleOnAnObjectNoSpawnerKeepsDestroysIt) {
  TestGame game({R"({"name": "course", "objects": [
    {"name": "Cone", "components": [{"type": "DestroyVehicle"}]}]})"});
  game.engine().Launch(0);
  Scene& scene = game.engine().activeScene();
  scene.Find("Cone")->GetComponent<DestroyVehicle>()->VehicleDestroy();
  game.Frames(1);
  EXPECT_EQ(scene.Find("Cone", true), nullptr);
}

// Fast starts 10 m behind Slow and is 8 m/s quicker, so without easing off it would reach it in
// 1.25 s. Beside drives at x 4, between the two in z, and must keep its speed.
TEST(Traffic, AFollowerEasesOffBehindASlowerCarAndNeverRunsIntoIt) {
  TestGame game({R"({"name": "lane", "objects": [
    {"name": "Slow", "position": [0, 0, 10], "components": [{"type": "LaneDriver", "speed": 4, "laneLength": 500}]},
    {"name": "Fast", "position": [0, 0, 0], "components": [{"type": "LaneDriver", "speed": 12, "laneLength": 500}]},
    {"name": "Beside", "position": [4, 0, 5], "components": [{"type": "LaneDriver", "speed": 12, "laneLength": 500}]}]})"});
  game.engine().Launch(0);
  Scene& scene = game.engine().activeScene();
  float closest = 1e9f;
  // 20 s at 12 m/s are 240 m, so no car reaches the end of its 500 m lane while the gap is
  // measured.
  for (int f = 0; f < 60 * 20; ++f) {
    game.Frames(1);
    // The gap keeps its sign: had Fast driven through Slow it would turn negative and fail the
    // check below.
    closest = std::min(closest, scene.Find("Slow")->transform().position().z -
                                    scene.Find("Fast")->transform().position().z);
  }
  EXPECT_GT(closest, 4.7f) << "a car length stays between them";
  EXPECT_NEAR(scene.Find("Fast")->GetComponent<LaneDriver>()->currentSpeed, 4, 0.3)
      << "it follows at the slower speed";
  EXPECT_NEAR(scene.Find("Beside")->GetComponent<LaneDriver>()->currentSpeed, 12, 1e-4)
      << "the next lane is not held up";
}

// Each case spoils one thing in a good street by replacing text, then expects a log entry that
// names the spawner and the fault, and no cars.
TEST(Traffic, BadSpawnerDataIsReportedByFieldAndSpawnsNothing) {
  struct Case {
    std::string from, to, message;
  };
  std::string good = Street(kLeavesAfter100m);
  const Case cases[] = {
      {R"("spawnPoint": ["East", "West"])", R"("spawnPoint": ["East"])",
       "field 'spawnPoint' needs two spawn points"},
      {R"("vehicles": ["CarA", "CarB"])", R"("vehicles": ["CarA"])",
       "field 'vehicles' needs two vehicle templates"},
      {R"({"name": "Body", "components": [{"type": "MeshRenderer", "mesh": "bevelledBox"}]})",
       R"({"name": "Body"})",
       "template 'CarA' (vehicles[0]) needs a first child with a MeshRenderer"},
      {R"(, {"type": "DestroyVehicle"})", "", "has a LaneDriver but no DestroyVehicle"},
      {R"("active": false, )", "", "must wait hidden"},
  };
  for (const Case& c : cases) {
    std::string scene = good;
    // Only the first match is replaced, so where both templates hold the text, just CarA is
    // spoilt.
    size_t at = scene.find(c.from);
    // Stops with the text that was not found when Street's wording and a case have drifted apart;
    // replace would throw on npos.
    ASSERT_NE(at, std::string::npos) << c.from;
    scene.replace(at, c.from.size(), c.to);
    TestGame game({scene});
    // Must exist before Launch, so that a report made during start-up is captured too.
    log::Capture log;
    game.engine().Launch(0);
    // 10 s reach past the first wait of 8 or 9 s, so a spawner that skipped only its opening pair
    // would be noticed.
    game.Frames(60 * 10);
    EXPECT_TRUE(log.contains("object 'Spawner', TrafficController: ") && log.contains(c.message))
        << log.text();
    EXPECT_EQ(game.engine().activeScene().Find("Traffic")->transform().childCount(), 0)
        << "the spawner stays idle";
  }
}

}  // namespace
}  // namespace gb::test
