// The menu as a returning player meets it: what the store holds from an earlier run shows up on
// the profile editor and the player card, the steering scheme chosen in the settings is in force
// and marked, and leaving the garage puts the camera back in front of the main menu.
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScenarioRunner.h"
#include "menu/MenuHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/SetControlScheme.h"

namespace gb::test {
namespace {

struct ReturnVisit {
  std::ostringstream out;
  ScenarioRunner runner{ParseCommandLine({"--headless"}).options, out};

  explicit ReturnVisit(const std::string& store) {
    EXPECT_EQ(runner.RunText(store + "launch 1\nframes 1\n", "setup.scn"),
              ScenarioRunner::kExitPassed)
        << out.str();
  }
  void run(const std::string& script) {
    EXPECT_EQ(runner.RunText(script, "step.scn"), ScenarioRunner::kExitPassed) << out.str();
  }
  GameObject& object(const std::string& name) {
    GameObject* o = runner.app()->engine().Find(name, true);
    EXPECT_TRUE(o) << name;
    return *o;
  }
  std::string sprite(const std::string& name) { return object(name).GetComponent<Image>()->sprite; }
  std::string text(const std::string& name) { return object(name).GetComponent<Text>()->text; }
};

const char* kSavedProfile =
    "pref set string PlayerName Dana\npref set string PlayerFlag india\n"
    "pref set string PlayerAvatar avatar4\n";

TEST(MenuReturnVisit, ProfileEditorAndCardShowTheSavedProfile) {
  // With and without "PlayerProfile": a store that lost only that key opens the first-launch
  // editor, which must still show what was saved.
  for (bool profileSaved : {true, false}) {
    SCOPED_TRACE(profileSaved ? "profile saved" : "first-launch editor");
    ReturnVisit menu(std::string(kSavedProfile) +
                     (profileSaved ? "pref set int PlayerProfile 1\n" : ""));
    menu.run(profileSaved ? "tap ProfileButton\n" : "wait 1.1\n");
    menu.run("expect active ProfilePanel == true\n");
    EXPECT_EQ(menu.text("ShownName"), "Dana");
    EXPECT_EQ(menu.sprite("ProfileFlag"), "india");
    EXPECT_EQ(menu.sprite("ProfileAvatar"), "avatar4");
    EXPECT_EQ(menu.sprite("PlayerCardFlag"), "india");
    EXPECT_EQ(menu.text("PlayerNameText"), "Dana");
    // Saving without typing keeps the name rather than drawing a new "User_" one.
    menu.run("tap ConfirmProfile\nexpect pref string PlayerName == Dana\n");
  }
}

TEST(MenuReturnVisit, EditorReopensOnTheSavedPicksNotTheAbandonedOnes) {
  ReturnVisit menu(std::string(kSavedProfile) + "pref set int PlayerProfile 1\n");
  menu.run("tap ProfileButton\ntap FlagButton\ntap FlagEntry0\ntap ProfileBackButton\n");
  EXPECT_EQ(menu.sprite("ProfileFlag"), "ameica");
  menu.run("tap ProfileButton\n");
  EXPECT_EQ(menu.sprite("ProfileFlag"), "india");
}

TEST(MenuReturnVisit, StoredSteeringSchemeIsInForceAndMarked) {
  ReturnVisit menu("pref set string PlayerProfile x\npref set int Control 2\n");
  EXPECT_EQ(SetControlScheme::controlScheme, SetControlScheme::Wheel);
  menu.run(
      "tap SettingsButton\n"
      "expect active ControlWheelChosen == true\n"
      "expect active ControlButtonsChosen == false\n"
      "expect active ControlTiltChosen == false\n"
      "tap ControlTilt\n"
      "expect active ControlTiltChosen == true\n"
      "expect active ControlWheelChosen == false\n"
      "expect pref int Control == 1\n");
  EXPECT_EQ(SetControlScheme::controlScheme, SetControlScheme::Tilt);
  SetControlScheme::Select(SetControlScheme::Buttons);  // the scheme lasts for the process
}

TEST(MenuReturnVisit, LeavingTheGarageEitherWayPutsTheCameraBack) {
  for (const char* leave : {"GarageBack", "SelectButton"}) {
    SCOPED_TRACE(leave);
    ReturnVisit menu("pref set string PlayerProfile x\n");
    Transform& camera = menu.object("MenuCamera").transform();
    menu.run("tap GarageButton\n");
    EXPECT_GT(camera.position().x, 6) << "the garage view looks at the turntable";
    menu.run(std::string("tap ") + leave + "\nexpect active MainPanel == true\n");
    EXPECT_NEAR(camera.position().x, 0, 1e-4);
    EXPECT_NEAR(camera.position().z, 0, 1e-4);
  }
}

}  // namespace
}  // namespace gb::test
