// Esc in the menu, pressed as the window delivers it: back one panel at a time, a question on
// the main panel, and Exit that asks before it quits.
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScenarioRunner.h"
#include "platform/input/Input.h"

namespace gb::test {
namespace {

struct MenuKeys : ::testing::Test {
  std::ostringstream out;
  ScenarioRunner runner{ParseCommandLine({"--headless"}).options, out};

  void SetUp() override {
    ASSERT_EQ(runner.RunText("pref set string PlayerProfile x\nlaunch 1\nframes 1\n", "setup.scn"),
              ScenarioRunner::kExitPassed)
        << out.str();
  }
  void TearDown() override {
    Input::state().ReleaseAll();
    Input::state().BeginFrame();
  }
  void run(const std::string& script) {
    ASSERT_EQ(runner.RunText(script, "step.scn"), ScenarioRunner::kExitPassed) << out.str();
  }
  void Escape() {
    Input::state().PressKey("escape");
    run("frames 1\n");
    Input::state().ReleaseKey("escape");
    Input::state().BeginFrame();
    run("frames 1\n");
    Input::state().BeginFrame();
  }
  bool shown(const std::string& name) {
    GameObject* o = runner.app()->engine().Find(name, true);
    EXPECT_TRUE(o) << name;
    return o && o->activeInHierarchy();
  }
  bool quitRequested() { return runner.app()->engine().device().QuitRequested(); }
};

TEST_F(MenuKeys, EscapeStepsBackOnePanelAtATime) {
  // The not-enough-coins message over the garage closes first, then the garage, each one Esc.
  run("tap GarageButton\ntap NextButton\ntap BuyButton\nexpect active NotEnoughCoinsPanel == "
      "true\n");
  Escape();
  EXPECT_FALSE(shown("NotEnoughCoinsPanel"));
  EXPECT_TRUE(shown("GaragePanel"));
  Escape();
  EXPECT_TRUE(shown("MainPanel"));
  EXPECT_FALSE(shown("QuitPanel")) << "the Esc that left the garage does not also ask to quit";
  for (const char* open : {"SettingsButton", "Parking", "ProfileButton"}) {
    SCOPED_TRACE(open);
    run(std::string("tap ") + open + "\n");
    EXPECT_FALSE(shown("MainPanel"));
    Escape();
    EXPECT_TRUE(shown("MainPanel"));
    EXPECT_FALSE(shown("QuitPanel"));
  }
}

TEST_F(MenuKeys, QuittingIsAskedFirstByEscapeAndByExit) {
  Escape();
  EXPECT_TRUE(shown("QuitPanel"));
  Escape();  // Esc on the question means stay
  EXPECT_FALSE(shown("QuitPanel"));
  EXPECT_FALSE(quitRequested());
  run("tap ExitButton\n");
  EXPECT_TRUE(shown("QuitPanel"));
  EXPECT_FALSE(quitRequested());
  run("tap QuitStay\n");
  EXPECT_FALSE(shown("QuitPanel"));
  run("tap ExitButton\ntap QuitConfirm\n");
  EXPECT_TRUE(quitRequested());
}

}  // namespace
}  // namespace gb::test
