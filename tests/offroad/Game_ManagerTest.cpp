// The offroad level controller on the real scene: level start, completion and its rewards, the
// failures by water and by fall-off volume, the finish gate, the buttons and the control cycle.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "offroad/Game_Manager.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/SetControlScheme.h"
#include "services/VoiceDialogs.h"
#include "support/OffroadLevel.h"

namespace gb {
namespace {

using test::OffroadLevel;

// Each case plays offroad levels through the scenario runner, the game's own run.
class OffroadTest : public ::testing::Test {
 protected:
  /// Launches offroad `level` on `vehicle` after the script lines `seed` (the store as the case
  /// needs it), and runs the two frames that bring the level up; its controller, null when none
  /// came up. A new start ends the level before it.
  Game_Manager* Start(int level, int vehicle = 0, const std::string& seed = "") {
    // The old run is destroyed before the new one is built, so two levels never exist side by
    // side. A reference taken from run() before this point dangles afterwards.
    run_.reset();
    run_.emplace(level, vehicle, seed);
    // A failed start is already recorded by Play, so the null only tells the caller not to go on
    // to use the controller.
    if (!Play("frames 2\n", "level " + std::to_string(level))) return nullptr;
    return Game_Manager::Instance();
  }
  /// Runs script text on the level; a failed check fails the case, with `what` and the output.
  /// True when every check passed.
  bool Play(const std::string& script, const std::string& what = "") {
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
    // stand in a function that returns bool. Callers that depend on the script wrap Play in
    // ASSERT_TRUE themselves.
    int code = run_->Run(script);
    EXPECT_EQ(code, 0) << what << (what.empty() ? "" : ":\n") << run_->output();
    return code == 0;
  }
  // Valid only after Start: before it the optional is empty and must not be dereferenced.
  OffroadLevel& run() { return *run_; }

 private:
  // Optional because each case picks its own level, vehicle and seed, which are not known when the
  // fixture is constructed. It goes away with the fixture at the end of the case.
  std::optional<OffroadLevel> run_;
};

using OffroadStart = OffroadTest;
using OffroadFinish = OffroadTest;
using OffroadFailure = OffroadTest;
using OffroadButtons = OffroadTest;
using OffroadControls = OffroadTest;

// The store is seeded with a reward of 1000 and must read 0 once the level is up. Other cases take
// OffroadReward == 1000 as the sign of completion, so a value left from an earlier level would
// mislead them.
TEST_F(OffroadStart, TheStoredLevelStartsWithTheStoredVehicleAtItsStart) {
  Game_Manager* gm = Start(4, 3, "pref set int OffroadReward 1000\n");
  Play(
      "expect Game_Manager.CurrentLevel == 4\n"
      "expect text LevelNumber == 4\n"
      "expect pref int OffroadReward == 0\n"
      "expect active Level04 == true\n"
      "expect active Level03 == false\n"
      "expect vehicle position near 0 0 0.5\n"
      "expect timescale == 1\n"
      "expect event Mode2_Gameplay count 1\n"
      "expect event OffM_L4_S count 1\n"
      "expect active JugaadiCompleteBtn == false\n");
  ASSERT_NE(gm, nullptr);
  // The size is asserted first, since the loop below would pass without checking anything on an
  // empty list. With vehicle 3 stored, only index 3 of the six may be active.
  ASSERT_EQ(gm->Varno.size(), 6u);
  for (size_t n = 0; n < gm->Varno.size(); ++n) EXPECT_EQ(gm->Varno[n]->activeSelf(), n == 3) << n;
}

TEST_F(OffroadStart, AStoredLevelOutsideOneToTenPlaysLevelOne) {
  // 0 and 11 lie just outside the valid range on either side, -3 is negative, and 2147483647 is
  // the largest int, where adding one would overflow.
  for (int stored : {0, 11, -3, 2147483647}) {
    Start(stored);
    Play(
        "expect Game_Manager.CurrentLevel == 1\n"
        "expect active Level01 == true\n"
        "expect event OffM_L1_S count 1\n"
        "expect vehicle position near 0 0 0.5\n",
        "stored " + std::to_string(stored));
  }
}

// One completed level with the UnlockLevels2 value stored before it and the value expected after
// it. When opensRacing is true, RacingMode must become Open and Mode3Unlock must become Shown;
// otherwise both must stay empty.
struct Completion {
  int level;
  int unlockedBefore;
  int unlockedAfter;
  bool opensRacing;
  const char* adShown;  // the interstitial the completion shows first
};

// WithParamInterface adds the parameter to the existing fixture. TestWithParam would bring in a
// second ::testing::Test base beside the one OffroadTest already has.
class OffroadLevelCompletion : public OffroadTest,
                               public ::testing::WithParamInterface<Completion> {};
using OffroadCompletion = OffroadTest;

TEST_P(OffroadLevelCompletion, PaysOpensAndShowsTheAdOfTheLevelsParity) {
  const Completion& c = GetParam();
  Start(c.level, 0,
        "pref set int UnlockLevels2 " + std::to_string(c.unlockedBefore) +
            "\npref set int Coins 250\n");
  std::string level = std::to_string(c.level);
  // The ad units load first, as they have by the end of any real drive.
  Play(
      "wait 5\n"
      "call Game_Manager._Completed\n"
      "expect active CompleteMenu == true\n"
      "expect active DrivingPanel == false\n"
      "expect text CoinsText == 1000\n"
      "expect pref int Coins == 1250\n"
      "expect pref int OffroadReward == 1000\n"
      "expect pref int UnlockLevels2 == " +
          std::to_string(c.unlockedAfter) + "\n" +
          "expect pref string RacingMode == " + (c.opensRacing ? "Open" : "\"\"") + "\n" +
          "expect pref string Mode3Unlock == " + (c.opensRacing ? "Shown" : "\"\"") + "\n" +
          "expect event OffM_L" + level + "_C count 1\n" +
          "expect Game_Manager.isPause == false\n"
          "wait 0.25\n"
          "expect Game_Manager.isPause == true\n"
          "expect vehicle kinematic true\n"
          "expect ad largebanner visible\n"
          "expect ad " +
          c.adShown + " shown 1\n",
      "level " + level);
}

// Even levels show the video ad and odd ones the floored ad. Level 4 with 7 stored keeps 7, so a
// replay never lowers the value; level 5 with 4 stored raises it to 5; level 10 with 9 stored
// stays at 9. Of these, only level 5 opens racing.
INSTANTIATE_TEST_SUITE_P(
    Levels, OffroadLevelCompletion,
    ::testing::Values(Completion{4, 7, 7, false, "video"},  // a replay still pays
                      Completion{5, 4, 5, true, "floored"}, Completion{10, 9, 9, false, "video"},
                      Completion{1, 0, 1, false, "floored"}));

TEST_F(OffroadCompletion, CoinsStopAtTheTopOfTheIntRange) {
  // 2147483000 plus the 1000 reward would be 2147484000, which is 353 past the largest int, so the
  // sum has to be capped rather than wrapped to a negative balance. The second completion then
  // starts exactly at the cap.
  Start(2, 0, "pref set int Coins 2147483000\n");
  ASSERT_TRUE(Play("call Game_Manager._Completed\n"));
  EXPECT_EQ(Engine::Current().prefs().GetInt("Coins"), 2147483647);
  ASSERT_TRUE(Play("call Game_Manager._Completed\n"));
  EXPECT_EQ(Engine::Current().prefs().GetInt("Coins"), 2147483647);
}

// The first press comes before IsJugaadiApk is set, so it must neither pay nor log a completion.
// The two presses after it pay 1000 each, giving 2000 coins and two events.
TEST_F(OffroadCompletion, TheTestBuildButtonPaysEachPressAndOnlyInATestBuild) {
  Start(3, 0, "pref set int Coins 0\n");
  Play(
      "call Game_Manager.JugaadiComplete\n"
      "expect pref int Coins == 0\n"
      "set AdsManager.IsJugaadiApk true\n"
      "call Game_Manager.JugaadiComplete\n"
      "call Game_Manager.JugaadiComplete\n"
      "expect pref int Coins == 2000\n"
      "expect event OffM_L3_C count 2\n");
}

TEST_F(OffroadFinish, TheGateFiresOnceAfterItsCueInRealTime) {
  // playCounts is static and outlives a level, so it is cleared before the start; otherwise voices
  // played by an earlier test in the same process would be counted here.
  VoiceDialogs::playCounts.clear();
  Game_Manager* gm = Start(1, 0, "pref set int Coins 0\n");
  ASSERT_NE(gm, nullptr);
  // Put the vehicle just short of the gate and roll it through, then through again.
  ASSERT_TRUE(Play("set VehicleController.externalController true\n"));
  GameObject& finish = run().Named("Finish");
  Vector3 gate = finish.transform().position();
  GameObject* car = gm->DrivenVehicle();
  // Six units short of the gate and 1.2 above its origin. At the 6 units per second set below,
  // that is about one second of rolling if nothing slows the vehicle.
  car->transform().setPosition(gate + Vector3{0, 1.2f, -6});
  car->GetComponent<Rigidbody>()->setVelocity({0, 0, 6});
  Play(
      "frames 90\n"
      "expect voice 3 count 1\n"
      "expect pref int OffroadReward == 1000\n"
      "expect pref int Coins == 1000\n");
  // The gate switches off its own collider once it has fired, so a second pass has nothing to
  // touch.
  EXPECT_FALSE(finish.GetComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(run().Named("All Audio Sources").activeSelf());
  // Through the gate again: nothing more.
  car->GetComponent<Rigidbody>()->isKinematic = false;
  // Completion leaves the level paused and the vehicle kinematic. Both are undone here, because a
  // held vehicle would never get back to the gate.
  gm->isPause = false;
  car->transform().setPosition(gate + Vector3{0, 1.2f, -6});
  Play(
      "frames 90\nexpect voice 3 count 1\nexpect pref int Coins == 1000\nexpect event OffM_L1_C "
      "count 1\n");
}

TEST_F(OffroadFinish, TheGateWaitsInRealTimeWhileTheGameIsSlowed) {
  VoiceDialogs::playCounts.clear();
  Game_Manager* gm = Start(1);
  ASSERT_NE(gm, nullptr);
  // Set after Start, since a level comes up with a time scale of 1. At 0.1, a gate delay counted
  // in game time would last ten times as long and miss the window below: the reward must arrive
  // after 0.5 but before 1.3 seconds of waiting.
  Engine::Current().time().setTimeScale(0.1);
  // Placed right in the gate, because driving there in slowed time would blur the measurement.
  gm->DrivenVehicle()->transform().setPosition(run().Named("Finish").transform().position());
  Play(
      "wait 0.5\n"
      "expect voice 3 count 1\n"
      "expect pref int OffroadReward == 0\n"
      "wait 0.8\n"
      "expect pref int OffroadReward == 1000\n");
}

TEST_F(OffroadFailure, WaterFailsTheLevelForAnyObjectAndStopsTime) {
  ASSERT_NE(Start(4), nullptr);
  // A crate, not the player, dropped into the pond.
  GameObject& crate = run().scene().CreateObject("Crate");
  // The crate needs both a collider to touch the water volume and a rigidbody to fall into it from
  // five units above.
  crate.AddComponent<BoxCollider>();
  auto& body = crate.AddComponent<Rigidbody>();
  body.mass = 50;
  Vector3 pond = run().Named("WaterVolume0").transform().position();
  crate.transform().setPosition(pond + Vector3{0, 5, 0});
  Play(
      "until timescale == 0 timeout 5\n"
      "expect active FailedMenu == true\n"
      "expect active DrivingPanel == false\n"
      "expect Game_Manager.isPause == true\n"
      "expect event OffM_L4_F count 1\n");
}

TEST_F(OffroadFailure, AFallOffVolumeFailsOnlyThePlayerAndOnlyInOffroadMode) {
  struct Case {
    const char* mode;
    bool player;
    bool fails;
  };
  // The second and third cases each change one condition of the first, so each shows that its
  // condition is needed on its own.
  for (Case c :
       {Case{"OffRoad", true, true}, Case{"OffRoad", false, false}, Case{"Parking", true, false}}) {
    std::string what = c.mode + std::string(c.player ? " player" : " other");
    ASSERT_NE(Start(3), nullptr) << what;
    // The mode is changed after the level has started, so the Parking case passes only if the mode
    // is read at the time of the fall and not remembered from the start.
    ASSERT_TRUE(Play("pref set string Mode " + std::string(c.mode) + "\n", what));
    GameObject& drop = run().Named("Drop0");
    GameObject& faller = run().scene().CreateObject("Faller");
    // The tag alone makes this plain box count as the player; it is not the driven vehicle.
    faller.tag = c.player ? "Player" : "Untagged";
    faller.AddComponent<BoxCollider>();
    faller.AddComponent<Rigidbody>().mass = 50;
    // Beside the bridge, over the ditch.
    faller.transform().setPosition(drop.transform().position() + Vector3{20, 4, 0});
    // A fixed wait instead of an until, because two of the cases must show that nothing happens,
    // and that can be checked only after the fall has had time to finish.
    Play(
        "wait 2\n"
        "expect timescale == " +
            std::string(c.fails ? "0" : "1") +
            "\n"
            "expect active FailedMenu == " +
            (c.fails ? "true" : "false") + "\n",
        what);
  }
}

// Completion pays first, and the later failure takes over the screen and stops time without taking
// the 1000 coins back.
TEST_F(OffroadFailure, AFailureAfterCompletionReplacesThePanelAndKeepsTheCoins) {
  Start(6, 0, "pref set int Coins 0\n");
  Play(
      "call Game_Manager._Completed\n"
      "call Game_Manager.Failed\n"
      "expect active CompleteMenu == false\n"
      "expect active FailedMenu == true\n"
      "expect timescale == 0\n"
      "expect pref int Coins == 1000\n");
}

// Finishing level 9 raises UnlockLevels2 from 8 to 9 and leads to level 10. Finishing level 10
// leads to scene 1 instead, and Mode2Level stays at 10, so no level 11 is ever stored.
TEST_F(OffroadButtons, NextGoesOnUntilLevelTenThenToTheMenu) {
  Start(9, 0, "pref set int UnlockLevels2 8\n");
  Play(
      "call Game_Manager._Completed\n"
      "tap NextButton\n"
      "expect active LoadingPanel == true\n"
      "until Game_Manager.CurrentLevel == 10 timeout 5\n"
      "expect pref int Mode2Level == 10\n"
      "expect Game_Manager.CurrentLevel == 10\n"
      "expect pref int UnlockLevels2 == 9\n"
      "call Game_Manager._Completed\n"
      "tap NextButton\n"
      "until scene == 1 timeout 5\n"
      "expect pref int Mode2Level == 10\n");
}

// Unlike a failure, which sets the time scale to 0, a pause keeps it at 1 and holds the vehicle by
// making it kinematic. The script allows two frames after each tap before it checks that state.
TEST_F(OffroadButtons, PauseFreezesTheVehicleWhileTimeRunsAndMenuOpensTheLevelList) {
  Start(2);
  Play(
      "tap PauseButton\n"
      "expect active PauseMenu == true\n"
      "expect Game_Manager.isPause == true\n"
      "expect timescale == 1\n"
      "frames 2\n"
      "expect vehicle kinematic true\n"
      "tap ResumeButton\n"
      "frames 2\n"
      "expect vehicle kinematic false\n"
      "expect active DrivingPanel == true\n"
      "tap PauseButton\n"
      "tap MenuButton\n"
      "expect MenuHandler.isLevelSelectPannel == true\n"
      "until scene == 1 timeout 5\n");
}

TEST_F(OffroadControls, TheSchemeCyclesWheelButtonsTiltAndControlsStoresOnlyValidOnes) {
  Game_Manager* gm = Start(1);
  ASSERT_NE(gm, nullptr);
  // Four steps for three schemes, so the last one shows the cycle wrapping from Tilt back to
  // Wheel.
  for (int expected : {SetControlScheme::Wheel, SetControlScheme::Buttons, SetControlScheme::Tilt,
                       SetControlScheme::Wheel}) {
    gm->ControlChanger();
    EXPECT_EQ(SetControlScheme::controlScheme, expected);
  }
  EXPECT_EQ(gm->i, 1);
  gm->Controls(1);
  EXPECT_EQ(Engine::Current().prefs().GetInt("Control"), 1);
  // 3 is past the last scheme, so the stored 1 must survive the call.
  gm->Controls(3);
  EXPECT_EQ(Engine::Current().prefs().GetInt("Control"), 1);
  // Ends on scheme 0, because controlScheme is static and a choice made here could outlast the
  // level.
  gm->Controls(0);
}

TEST_F(OffroadControls, TheBrakeHoldsUnlessTheGasIsDownAndTheDragFollowsThePointer) {
  Game_Manager* gm = Start(1);
  ASSERT_NE(gm, nullptr);
  EXPECT_TRUE(gm->brakePREssing->isPressing);
  ASSERT_TRUE(Play("press gas\nframes 2\n"));
  EXPECT_FALSE(gm->brakePREssing->isPressing);
  ASSERT_TRUE(Play("release gas\nframes 2\n"));
  EXPECT_TRUE(gm->brakePREssing->isPressing);
  gm->Pointer_Down();
  // Index 0 is the vehicle Start picks by default. No frame runs between the call and the check,
  // so the drag has to change within Pointer_Down itself, and likewise in Pointer_Up.
  EXPECT_FLOAT_EQ(gm->VarnoRB[0]->drag, 0.05f);
  gm->Pointer_Up();
  EXPECT_FLOAT_EQ(gm->VarnoRB[0]->drag, 5.0f);
}

}  // namespace
}  // namespace gb
