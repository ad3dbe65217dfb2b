// Animators and timeline directors: states and triggers, the enabled flag, clips over transforms
// and UI values, events and signals that fire once at their time on scaled time (1, 0.4 and 0),
// and data faults named by file.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/anim/Animator.h"
#include "platform/anim/TimelineDirector.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "support/Probe.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

// Arm is a child of Barrier, so a track on the barrier's animator reaches it by the path "Arm".
// The Probe components count the pings that events and signals send.
constexpr const char* kScene = R"({"name": "props", "objects": [
  {"name": "Barrier", "components": [{"type": "Probe", "label": "barrier"}],
   "children": [{"name": "Arm", "components": []}]},
  {"name": "Bar", "components": [{"type": "Image"}]},
  {"name": "Player", "components": []},
  {"name": "Opponent", "components": []},
  {"name": "Intro", "components": [{"type": "Probe", "label": "intro"}]}
]})";

// The barrier arm: down on "Stop", up on "Back"; "Pulse" pings at 0.5 s, then back to "Up".
constexpr const char* kBarrier = R"({
  "default": "Up",
  "states": [
    {"name": "Up", "clip": {"tracks": [{"path": "Arm", "property": "localPosition.y", "keys": [[0, 1]]}]}},
    {"name": "Stop", "clip": {"tracks": [{"path": "Arm", "property": "localPosition.y", "keys": [[0, 1], [1, -1.5]]}]}},
    {"name": "Back", "clip": {"tracks": [{"path": "Arm", "property": "localPosition.y", "keys": [[0, -1.5], [1, 1]]}]}},
    {"name": "Pulse", "next": "Up", "clip": {"length": 1, "events": [{"time": 0.5, "call": "Probe.Ping"}],
      "tracks": [{"path": "Arm", "property": "localEulerAngles.z", "keys": [[0, 0], [1, 90]]}]}},
    {"name": "Spin", "clip": {"loop": true, "length": 1, "events": [{"time": 1, "call": "Probe.Ping"}]}}
  ],
  "transitions": [
    {"from": "Any", "trigger": "Stop", "to": "Stop"},
    {"from": "Any", "trigger": "Back", "to": "Back"},
    {"from": "Up", "trigger": "Pulse", "to": "Pulse"},
    {"from": "Any", "trigger": "Spin", "to": "Spin"}
  ]})";

// The temporary stream is closed at the end of its statement, so the text is on disk before the
// game reads the file.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// Prepares a game whose data folder already holds the barrier controller. Each test calls Launch
// itself, so it can write more data files first; barrier and arm are null until then.
class Animation : public ::testing::Test {
 protected:
  Animation() : game({kScene}, RegisterProbe) {
    Write(game.dataDir() / "anim" / "barrier.json", kBarrier);
  }
  void Launch() {
    game.engine().Launch(0);
    barrier = game.engine().Find("Barrier");
    arm = game.engine().Find("Arm");
  }
  // The controller is named only after AddComponent returns, so the animator must read the name
  // later, by its first frame.
  Animator& AddBarrierAnimator() {
    auto& animator = barrier->AddComponent<Animator>();
    animator.controller = "barrier";
    return animator;
  }
  float ArmY() const { return arm->transform().localPosition.y; }
  int Pings(const char* object) { return game.engine().Find(object)->GetComponent<Probe>()->pings; }

  TestGame game;
  GameObject* barrier = nullptr;
  GameObject* arm = nullptr;
};

// 1/8 s frames keep clip times exact.
constexpr double kStep = 0.125;

TEST_F(Animation, TriggersMoveBetweenStatesAndAreUsedUp) {
  Launch();
  Animator& animator = AddBarrierAnimator();
  game.Frames(1, kStep);
  EXPECT_EQ(animator.currentState, "Up");
  EXPECT_FLOAT_EQ(ArmY(), 1);
  animator.SetTrigger("Stop");
  // The frame that takes the transition already plays 1/8 s of the new clip, so four frames reach
  // 0.5 s: 1 - 2.5 * 0.5 = -0.25.
  game.Frames(4, kStep);
  EXPECT_EQ(animator.currentState, "Stop");
  EXPECT_FALSE(animator.HasTrigger("Stop")) << "a transition uses its trigger up";
  EXPECT_FLOAT_EQ(ArmY(), -0.25f) << "half way down after half a second";
  game.Frames(8, kStep);
  EXPECT_FLOAT_EQ(ArmY(), -1.5f) << "and it stays at the end of the clip";
  // A restart would show at once: 1/8 s into the clip the arm would be back up at 1 - 2.5 * 0.125
  // = 0.6875.
  animator.Play("Stop");
  game.Frames(1, kStep);
  EXPECT_FLOAT_EQ(ArmY(), -1.5f) << "playing the state that plays does not restart it";
  animator.SetTrigger("Back");
  game.Frames(8, kStep);
  EXPECT_EQ(animator.currentState, "Back");
  EXPECT_FLOAT_EQ(ArmY(), 1);
  // "Pulse" leads only from "Up": its trigger waits, unused, while the arm is in "Back".
  animator.SetTrigger("Pulse");
  game.Frames(2, kStep);
  EXPECT_EQ(animator.currentState, "Back");
  EXPECT_TRUE(animator.HasTrigger("Pulse"));
}

TEST_F(Animation, ASwitchedOffAnimatorHoldsItsPoseAndKeepsItsTriggers) {
  Launch();
  Animator& animator = AddBarrierAnimator();
  // Set before the animator's first frame, the trigger is taken in that frame, so four frames
  // still give 0.5 s of "Stop".
  animator.SetTrigger("Stop");
  game.Frames(4, kStep);
  animator.setEnabled(false);
  animator.SetTrigger("Back");
  // These 2.5 s would have carried the arm to -1.5 had the animator been running. The "Back"
  // trigger set meanwhile is kept and is taken in the first frame after it is switched on again.
  game.Frames(20, kStep);
  EXPECT_FLOAT_EQ(ArmY(), -0.25f);
  EXPECT_EQ(animator.currentState, "Stop");
  animator.setEnabled(true);
  game.Frames(1, kStep);
  EXPECT_EQ(animator.currentState, "Back");
}

TEST_F(Animation, EventsFireOnceAtTheirTimeThenTheNextStateTakesOver) {
  Launch();
  Animator& animator = AddBarrierAnimator();
  game.Frames(1, kStep);
  animator.SetTrigger("Pulse");
  game.Frames(3, kStep);  // 0.375 s into the clip (the transition frame plays 1/8 s)
  EXPECT_EQ(Pings("Barrier"), 0);
  EXPECT_NEAR(arm->transform().localRotation.eulerAngles().z, 33.75f, 1e-3);
  game.Frames(1, kStep);
  EXPECT_EQ(Pings("Barrier"), 1) << "the event at 0.5 s, called on the animator's own object";
  // Four more frames bring the clip to its full length of 1 s, where "next" leads to "Up" without
  // any trigger.
  game.Frames(4, kStep);
  EXPECT_EQ(animator.currentState, "Up") << "the clip ended and its next state plays";
  EXPECT_EQ(Pings("Barrier"), 1);
  // A looping clip fires its end-of-round event every round.
  animator.SetTrigger("Spin");
  // The rounds end at 1, 2 and 3 s, which adds three pings to the one from "Pulse". The extra
  // frame goes 1/8 s beyond the third end and must not fire a fourth.
  game.Frames(8 * 3 + 1, kStep);
  EXPECT_EQ(Pings("Barrier"), 4);
}

TEST_F(Animation, ClipsDriveUiValuesAndActiveFlags) {
  // The controller is handed over directly, so no file is read and "inline" only stands in for the
  // file name in messages. With no path, both tracks act on the animator's own object. The
  // "active" track is stepped, so it holds 1 until its key at 1.5 s instead of sliding towards 0.
  auto controller =
      std::make_shared<AnimatorController>(AnimatorController::Parse(nlohmann::json::parse(R"({
    "states": [{"name": "Fill", "clip": {"tracks": [
      {"property": "Image.fillAmount", "keys": [[0, 0], [2, 1]]},
      {"property": "active", "step": true, "keys": [[0, 1], [1.5, 0]]}]}}]})"),
                                                                     "inline"));
  Launch();
  GameObject* bar = game.engine().Find("Bar");
  Image* image = bar->GetComponent<Image>();
  Animator& onBar = bar->AddComponent<Animator>();
  onBar.SetController(controller);
  game.Frames(4, kStep);
  // At 0.5 s of a 2 s ramp from 0 to 1 the fill is a quarter.
  EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);
  EXPECT_TRUE(bar->activeSelf());
  game.Frames(8, kStep);
  EXPECT_FALSE(bar->activeSelf()) << "switched off at 1.5 s; the animator goes quiet with it";
}

TEST(AnimatorControllerData, FaultsNameTheFileAndTheItem) {
  struct Case {
    const char* json;
    const char* mentions;
  } cases[] = {
      {R"({"states": []})", "at least one state"},
      {R"({"default": "Gone", "states": [{"name": "A"}]})", "default state 'Gone'"},
      {R"({"states": [{"name": "A", "next": "B"}]})", "goes next to 'B'"},
      {R"({"states": [{"name": "A"}], "transitions": [{"trigger": "T", "to": "B"}]})",
       "leads to 'B'"},
      {R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "active", "keys": [[1, 0], [0, 1]]}]}}]})",
       "time order"},
      {R"({"states": [{"name": "A", "clip": {"length": 0.5, "events": [{"time": 1, "call": "Probe.Ping"}]}}]})",
       "shorter than"},
      {R"({"states": [{"name": 3}]})", "unexpected shape"},
  };
  for (const Case& c : cases) {
    try {
      // Each text is valid JSON, so the fault has to be found by the controller's own checks. Only
      // AnimationDataError is caught: a wrongly typed value, such as the numeric name in the last
      // case, must surface as that type too, or the JSON library's own exception would escape and
      // fail the test.
      AnimatorController::Parse(nlohmann::json::parse(c.json), "anim/bad.json");
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const AnimationDataError& e) {
      EXPECT_NE(std::string(e.what()).find("anim/bad.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
}

TEST_F(Animation, MissingControllerOrBadBindingIsReportedAndTheSceneRunsOn) {
  Write(game.dataDir() / "anim" / "wrong.json", R"({"states": [{"name": "A", "clip": {
    "tracks": [{"path": "Nowhere", "property": "localPosition.x", "keys": [[0, 1]]},
               {"path": "Arm", "property": "Image.fillAmount", "keys": [[0, 1]]}],
    "events": [{"time": 0, "call": "Probe.NoSuchThing"}]}}]})");
  Launch();
  log::Capture capture;
  Animator& missing = game.engine().Find("Player")->AddComponent<Animator>();
  missing.controller = "absent";
  Animator& wrong = barrier->AddComponent<Animator>();
  wrong.controller = "wrong";
  // The wrong controller's event is due at time 0, so its unknown call comes up within these
  // frames. The bad tracks and the bad event are each reported, and state "A" still plays.
  game.Frames(2);
  EXPECT_TRUE(capture.contains("absent.json")) << capture.text();
  EXPECT_TRUE(capture.contains("no object 'Nowhere'")) << capture.text();
  EXPECT_TRUE(capture.contains("'Arm' has no Image")) << capture.text();
  EXPECT_TRUE(capture.contains("Probe.NoSuchThing")) << capture.text();
  EXPECT_EQ(wrong.currentState, "A");
}

// The intro: both vehicles roll in over 2 s; a signal at 1 s and one at the end.
constexpr const char* kIntro = R"({"duration": 2, "tracks": [
    {"object": "Player", "property": "localPosition.z", "keys": [[0, -10], [2, 0]]},
    {"object": "Opponent", "property": "localPosition.z", "keys": [[0, -20], [2, 0]]}],
  "signals": [{"time": 1, "call": "Probe.Ping", "target": "Intro"},
              {"time": 2, "call": "Probe.Ping", "target": "Barrier"}]})";

TEST(Timeline, SignalsFireOnceAtTheirTimeOnScaledTime) {
  struct Case {
    double timeScale;
    // Timeline time is frames * 0.125 * timeScale. At scale 0.4 the signal at 1 s falls on frame
    // 20, but 0.4 has no exact binary value, so the cases take 19 frames (0.95 s) and 21 frames
    // (1.05 s) to stay clear of rounding.
    int frames;  // of 1/8 s of real time
    int introPings, endPings;
    // The player moves 10 units in 2 s, so z is -10 + 5 * time: 7 frames at full scale are 0.875 s
    // and give -5.625. After the end it stays at 0.
    float playerZ;
    bool playing;
  } cases[] = {
      {1.0, 7, 0, 0, -10 + 10 * 7 / 16.0f, true},
      {1.0, 8, 1, 0, -5, true},
      {1.0, 40, 1, 1, 0, false},
      {0.4, 19, 0, 0, -10 + 10 * 0.4f * 19 / 16.0f, true},  // 0.95 s of timeline
      {0.4, 21, 1, 0, -10 + 10 * 0.4f * 21 / 16.0f, true},
      {0.4, 100, 1, 1, 0, false},
      {0.0, 100, 0, 0, -10, true},  // held at its start
  };
  for (const Case& c : cases) {
    // A new game for each case starts the ping counts, the timeline and the time scale afresh.
    TestGame run({kScene}, RegisterProbe);
    Write(run.dataDir() / "timelines" / "intro.json", kIntro);
    run.engine().Launch(0);
    run.engine().time().setTimeScale(c.timeScale);
    GameObject* intro = run.engine().Find("Intro");
    auto& director = intro->AddComponent<TimelineDirector>();
    director.playableAsset = "intro";
    run.Frames(c.frames, kStep);
    std::string what =
        "scale " + std::to_string(c.timeScale) + ", " + std::to_string(c.frames) + " frames";
    EXPECT_EQ(intro->GetComponent<Probe>()->pings, c.introPings) << what;
    EXPECT_EQ(run.engine().Find("Barrier")->GetComponent<Probe>()->pings, c.endPings) << what;
    EXPECT_NEAR(run.engine().Find("Player")->transform().localPosition.z, c.playerZ, 1e-4) << what;
    // A time scale of 0 holds the timeline without ending it, so it still counts as playing after
    // 100 frames.
    EXPECT_EQ(director.isPlaying, c.playing) << what;
    EXPECT_FLOAT_EQ(director.duration, 2);
  }
}

TEST_F(Animation, ATimelinePlaysAgainAfterStopAndLoopsWhenAsked) {
  Write(game.dataDir() / "timelines" / "intro.json", kIntro);
  Launch();
  GameObject* intro = game.engine().Find("Intro");
  auto& director = intro->AddComponent<TimelineDirector>();
  director.playableAsset = "intro";
  // Turned off before the first frame, so the 2.5 s that follow pass without a start.
  director.playOnAwake = false;
  game.Frames(20, kStep);
  EXPECT_EQ(Pings("Intro"), 0) << "not started";
  director.Play();
  // 12 frames are 1.5 s, past the signal at 1 s but short of the one at 2 s. That is why Barrier
  // has no pings yet when looping begins.
  game.Frames(12, kStep);
  director.Stop();
  EXPECT_FLOAT_EQ(director.time, 0);
  director.Play();
  game.Frames(12, kStep);
  EXPECT_EQ(Pings("Intro"), 2) << "each play fires the signal once";
  director.Stop();
  director.extrapolationMode = DirectorWrapMode::Loop;
  director.Play();
  // 48 frames are 6 s, three full rounds. Intro goes from 2 pings to 5, and Barrier gets one at 2,
  // 4 and 6 s, so the signal at the very end of a round must fire before the timeline wraps, even
  // on the last frame.
  game.Frames(16 * 3, kStep);
  EXPECT_EQ(Pings("Intro"), 5);
  EXPECT_EQ(Pings("Barrier"), 3);
  EXPECT_TRUE(director.isPlaying);
}

}  // namespace
}  // namespace gb::test
