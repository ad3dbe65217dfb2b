// The offroad level controller on the real scene: level start, completion and its rewards, the
// failures by water and by fall-off volume, the finish gate, the buttons and the control cycle.
#include <gtest/gtest.h>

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

TEST(OffroadStart, TheStoredLevelStartsWithTheStoredVehicleAtItsStart) {
  OffroadLevel run(4, 3, "pref set int OffroadReward 1000\n");
  int code = run.Run(
      "frames 2\n"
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
  EXPECT_EQ(code, 0) << run.output();
  Game_Manager* gm = Game_Manager::Instance();
  ASSERT_NE(gm, nullptr);
  ASSERT_EQ(gm->Varno.size(), 6u);
  for (size_t n = 0; n < gm->Varno.size(); ++n) EXPECT_EQ(gm->Varno[n]->activeSelf(), n == 3) << n;
}

TEST(OffroadStart, AStoredLevelOutsideOneToTenPlaysLevelOne) {
  for (int stored : {0, 11, -3, 2147483647}) {
    OffroadLevel run(stored);
    int code = run.Run(
        "frames 2\n"
        "expect Game_Manager.CurrentLevel == 1\n"
        "expect active Level01 == true\n"
        "expect event OffM_L1_S count 1\n"
        "expect vehicle position near 0 0 0.5\n");
    EXPECT_EQ(code, 0) << "stored " << stored << ":\n" << run.output();
  }
}

struct Completion {
  int level;
  int unlockedBefore;
  int unlockedAfter;
  bool opensRacing;
  const char* adShown;  // the interstitial the completion shows first
};

class OffroadCompletion : public ::testing::TestWithParam<Completion> {};

TEST_P(OffroadCompletion, PaysOpensAndShowsTheAdOfTheLevelsParity) {
  const Completion& c = GetParam();
  OffroadLevel run(c.level, 0,
                   "pref set int UnlockLevels2 " + std::to_string(c.unlockedBefore) +
                       "\npref set int Coins 250\n");
  std::string level = std::to_string(c.level);
  // The ad units load first, as they have by the end of any real drive.
  int code = run.Run(
      "frames 2\n"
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
      c.adShown + " shown 1\n");
  EXPECT_EQ(code, 0) << "level " << c.level << ":\n" << run.output();
}

INSTANTIATE_TEST_SUITE_P(
    Levels, OffroadCompletion,
    ::testing::Values(Completion{4, 7, 7, false, "video"},  // a replay still pays
                      Completion{5, 4, 5, true, "floored"}, Completion{10, 9, 9, false, "video"},
                      Completion{1, 0, 1, false, "floored"}));

TEST(OffroadCompletion, CoinsStopAtTheTopOfTheIntRange) {
  OffroadLevel run(2, 0, "pref set int Coins 2147483000\n");
  ASSERT_EQ(run.Run("frames 2\ncall Game_Manager._Completed\n"), 0) << run.output();
  EXPECT_EQ(Engine::Current().prefs().GetInt("Coins"), 2147483647);
  ASSERT_EQ(run.Run("call Game_Manager._Completed\n"), 0) << run.output();
  EXPECT_EQ(Engine::Current().prefs().GetInt("Coins"), 2147483647);
}

TEST(OffroadCompletion, TheTestBuildButtonPaysEachPressAndOnlyInATestBuild) {
  OffroadLevel run(3, 0, "pref set int Coins 0\n");
  int code = run.Run(
      "frames 2\n"
      "call Game_Manager.JugaadiComplete\n"
      "expect pref int Coins == 0\n"
      "set AdsManager.IsJugaadiApk true\n"
      "call Game_Manager.JugaadiComplete\n"
      "call Game_Manager.JugaadiComplete\n"
      "expect pref int Coins == 2000\n"
      "expect event OffM_L3_C count 2\n");
  EXPECT_EQ(code, 0) << run.output();
}

TEST(OffroadFinish, TheGateFiresOnceAfterItsCueInRealTime) {
  VoiceDialogs::playCounts.clear();
  OffroadLevel run(1, 0, "pref set int Coins 0\n");
  // Put the vehicle just short of the gate and roll it through, then through again.
  int code = run.Run(
      "frames 2\n"
      "set VehicleController.externalController true\n");
  ASSERT_EQ(code, 0) << run.output();
  GameObject& finish = run.Named("Finish");
  Vector3 gate = finish.transform().position();
  Game_Manager* gm = Game_Manager::Instance();
  ASSERT_NE(gm, nullptr);
  GameObject* car = gm->DrivenVehicle();
  car->transform().setPosition(gate + Vector3{0, 1.2f, -6});
  car->GetComponent<Rigidbody>()->setVelocity({0, 0, 6});
  code = run.Run(
      "frames 90\n"
      "expect voice 3 count 1\n"
      "expect pref int OffroadReward == 1000\n"
      "expect pref int Coins == 1000\n");
  EXPECT_EQ(code, 0) << run.output();
  EXPECT_FALSE(finish.GetComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(run.Named("All Audio Sources").activeSelf());
  // Through the gate again: nothing more.
  car->GetComponent<Rigidbody>()->isKinematic = false;
  gm->isPause = false;
  car->transform().setPosition(gate + Vector3{0, 1.2f, -6});
  code = run.Run(
      "frames 90\nexpect voice 3 count 1\nexpect pref int Coins == 1000\nexpect event OffM_L1_C "
      "count 1\n");
  EXPECT_EQ(code, 0) << run.output();
}

TEST(OffroadFinish, TheGateWaitsInRealTimeWhileTheGameIsSlowed) {
  VoiceDialogs::playCounts.clear();
  OffroadLevel run(1);
  ASSERT_EQ(run.Run("frames 2\n"), 0) << run.output();
  Game_Manager* gm = Game_Manager::Instance();
  Engine::Current().time().setTimeScale(0.1);
  gm->DrivenVehicle()->transform().setPosition(run.Named("Finish").transform().position());
  int code = run.Run(
      "wait 0.5\n"
      "expect voice 3 count 1\n"
      "expect pref int OffroadReward == 0\n"
      "wait 0.8\n"
      "expect pref int OffroadReward == 1000\n");
  EXPECT_EQ(code, 0) << run.output();
}

TEST(OffroadFailure, WaterFailsTheLevelForAnyObjectAndStopsTime) {
  OffroadLevel run(4);
  ASSERT_EQ(run.Run("frames 2\n"), 0) << run.output();
  // A crate, not the player, dropped into the pond.
  GameObject& crate = run.scene().CreateObject("Crate");
  crate.AddComponent<BoxCollider>();
  auto& body = crate.AddComponent<Rigidbody>();
  body.mass = 50;
  Vector3 pond = run.Named("WaterVolume0").transform().position();
  crate.transform().setPosition(pond + Vector3{0, 5, 0});
  int code = run.Run(
      "until timescale == 0 timeout 5\n"
      "expect active FailedMenu == true\n"
      "expect active DrivingPanel == false\n"
      "expect Game_Manager.isPause == true\n"
      "expect event OffM_L4_F count 1\n");
  EXPECT_EQ(code, 0) << run.output();
}

TEST(OffroadFailure, AFallOffVolumeFailsOnlyThePlayerAndOnlyInOffroadMode) {
  struct Case {
    const char* mode;
    bool player;
    bool fails;
  };
  for (Case c :
       {Case{"OffRoad", true, true}, Case{"OffRoad", false, false}, Case{"Parking", true, false}}) {
    OffroadLevel run(3, 0, std::string("pref set string Mode ") + c.mode + "\n");
    ASSERT_EQ(run.Run("frames 2\npref set string Mode " + std::string(c.mode) + "\n"), 0)
        << run.output();
    GameObject& drop = run.Named("Drop0");
    GameObject& faller = run.scene().CreateObject("Faller");
    faller.tag = c.player ? "Player" : "Untagged";
    faller.AddComponent<BoxCollider>();
    faller.AddComponent<Rigidbody>().mass = 50;
    // Beside the bridge, over the ditch.
    faller.transform().setPosition(drop.transform().position() + Vector3{20, 4, 0});
    int code = run.Run(
        "wait 2\n"
        "expect timescale == " +
        std::string(c.fails ? "0" : "1") +
        "\n"
        "expect active FailedMenu == " +
        (c.fails ? "true" : "false") + "\n");
    EXPECT_EQ(code, 0) << c.mode << (c.player ? " player" : " other") << ":\n" << run.output();
  }
}

TEST(OffroadFailure, AFailureAfterCompletionReplacesThePanelAndKeepsTheCoins) {
  OffroadLevel run(6, 0, "pref set int Coins 0\n");
  int code = run.Run(
      "frames 2\n"
      "call Game_Manager._Completed\n"
      "call Game_Manager.Failed\n"
      "expect active CompleteMenu == false\n"
      "expect active FailedMenu == true\n"
      "expect timescale == 0\n"
      "expect pref int Coins == 1000\n");
  EXPECT_EQ(code, 0) << run.output();
}

TEST(OffroadButtons, NextGoesOnUntilLevelTenThenToTheMenu) {
  OffroadLevel run(9, 0, "pref set int UnlockLevels2 8\n");
  int code = run.Run(
      "frames 2\n"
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
  EXPECT_EQ(code, 0) << run.output();
}

TEST(OffroadButtons, PauseFreezesTheVehicleWhileTimeRunsAndMenuOpensTheLevelList) {
  OffroadLevel run(2);
  int code = run.Run(
      "frames 2\n"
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
  EXPECT_EQ(code, 0) << run.output();
}

TEST(OffroadControls, TheSchemeCyclesWheelButtonsTiltAndControlsStoresOnlyValidOnes) {
  OffroadLevel run(1);
  ASSERT_EQ(run.Run("frames 2\n"), 0) << run.output();
  Game_Manager* gm = Game_Manager::Instance();
  ASSERT_NE(gm, nullptr);
  for (int expected : {SetControlScheme::Wheel, SetControlScheme::Buttons, SetControlScheme::Tilt,
                       SetControlScheme::Wheel}) {
    gm->ControlChanger();
    EXPECT_EQ(SetControlScheme::controlScheme, expected);
  }
  EXPECT_EQ(gm->i, 1);
  gm->Controls(1);
  EXPECT_EQ(Engine::Current().prefs().GetInt("Control"), 1);
  gm->Controls(3);
  EXPECT_EQ(Engine::Current().prefs().GetInt("Control"), 1);
  gm->Controls(0);
}

TEST(OffroadControls, TheBrakeHoldsUnlessTheGasIsDownAndTheDragFollowsThePointer) {
  OffroadLevel run(1);
  ASSERT_EQ(run.Run("frames 2\n"), 0) << run.output();
  Game_Manager* gm = Game_Manager::Instance();
  ASSERT_NE(gm, nullptr);
  EXPECT_TRUE(gm->brakePREssing->isPressing);
  ASSERT_EQ(run.Run("press gas\nframes 2\n"), 0) << run.output();
  EXPECT_FALSE(gm->brakePREssing->isPressing);
  ASSERT_EQ(run.Run("release gas\nframes 2\n"), 0) << run.output();
  EXPECT_TRUE(gm->brakePREssing->isPressing);
  gm->Pointer_Down();
  EXPECT_FLOAT_EQ(gm->VarnoRB[0]->drag, 0.05f);
  gm->Pointer_Up();
  EXPECT_FLOAT_EQ(gm->VarnoRB[0]->drag, 5.0f);
}

}  // namespace
}  // namespace gb
