// The finish line and the result: only the first vehicle through counts, another collider passes
// unnoticed, and the shown reward is paid once; the shift command refuses a hidden button.
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScenarioRunner.h"
#include "core/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "racing/EndRace.h"
#include "racing/GameHandler.h"
#include "support/GameData.h"

namespace gb::test {
namespace {

// Plays a race through the scenario runner, then steps in by calling the finish trigger or the
// result directly, without waiting for vehicles to drive there. The script text sets preferences,
// launches the level and waits for a game state; the accessors then reach into the running scene.
// They dereference what they find, so they can be used only once a script has launched the race.
struct Race {
  std::ostringstream out;
  ScenarioRunner runner{GameDataOptions(), out};

  int Run(const std::string& script) { return runner.RunText(script, "race"); }
  GameHandler& handler() { return *GameHandler::Instance(); }
  EndRace& finish() { return *Engine::Current().FindObjectOfType<EndRace>(); }
  static Collider& BodyOf(GameObject& vehicle) {
    return *vehicle.transform().Find("Body")->gameObject().GetComponent<BoxCollider>();
  }
};

TEST(RaceFinish, OnlyTheFirstVehicleThroughCountsAndOtherCollidersPass) {
  Race race;
  ASSERT_EQ(race.Run("pref set int RacingTutorial 1\npref set int RaceTries 2\nlaunch 4\n"
                     "until GameHandler.isGameStart == true timeout 12\n"),
            0)
      << race.out.str();
  GameObject& stranger = Engine::Current().activeScene().CreateObject("Stranger");
  auto& box = stranger.AddComponent<BoxCollider>();
  // The stranger's box is handed over directly; neither the count nor the time scale may react to
  // it.
  race.finish().OnTriggerEnter(box);
  EXPECT_EQ(race.finish().count, 0);
  EXPECT_EQ(Engine::Current().time().timeScale(), 1);
  // The opponent goes first, so the player's later entry must leave the count at 1 and the lost
  // result in place.
  race.finish().OnTriggerEnter(Race::BodyOf(*race.handler().OpponentObject()));
  race.finish().OnTriggerEnter(Race::BodyOf(*race.handler().PlayerObject()));
  EXPECT_EQ(race.finish().count, 1);
  ASSERT_EQ(race.Run("until GameHandler.isPause == true timeout 5\n"), 0) << race.out.str();
  EXPECT_TRUE(race.handler().ResultToShow[1]->activeSelf());
  EXPECT_FALSE(race.handler().ResultToShow[0]->activeSelf());
  // The counter was set to 2 before the race, so 0 here shows that it was written since.
  EXPECT_EQ(Engine::Current().prefs().GetInt(keys::RaceTries), 0);
  EXPECT_EQ(Engine::Current().prefs().GetInt(keys::UnlockLevels3), 0);
}

TEST(RaceFinish, TheShownRewardAndBonusArePaidOncePerRace) {
  Race race;
  ASSERT_EQ(race.Run("pref set int RacingTutorial 1\npref set int Coins 50\nlaunch 4\n"
                     "until GameHandler.isGameStart == true timeout 12\n"
                     "call EndRace.Finish false\nuntil GameHandler.isPause == true timeout 5\n"),
            0)
      << race.out.str();
  GameHandler& h = race.handler();
  // The bonus text carries one leading character, which is skipped before parsing. A reward shown
  // as 300 with a bonus of 40 would have to bring the coins from 50 to 390.
  int shown = std::stoi(h.PlayerReward->text) + std::stoi(h.PlayerBonus->text.substr(1));
  PlayerPrefs& prefs = Engine::Current().prefs();
  EXPECT_EQ(prefs.GetInt(keys::Coins), 50 + shown);
  h.FinishFail();  // the result panel once more: nothing more is paid
  EXPECT_EQ(prefs.GetInt(keys::Coins), 50 + shown);
}

TEST(RaceFinish, ShiftFailsWhileTheGearButtonIsHidden) {
  Race race;
  // Before the start signal the gear button is not on screen.
  EXPECT_EQ(race.Run("pref set int RacingTutorial 1\nlaunch 4\nframes 5\nshift\n"),
            ScenarioRunner::kExitFailed);
  EXPECT_NE(race.out.str().find("shift: the gear-up button is hidden"), std::string::npos)
      << race.out.str();
}

}  // namespace
}  // namespace gb::test
