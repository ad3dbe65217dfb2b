// The mirror and steering hints: each shows its panel and brings its controls to the front until
// level 2 has been completed once; the mirror reset works in every level.
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScenarioRunner.h"
#include "parking/Tutorial.h"

namespace gb {
namespace {

struct Level {
  std::ostringstream out;
  ScenarioRunner runner{Options(), out};
  static AppOptions Options() {
    AppOptions options;
    options.gameDataDir = std::string(GEARBAY_TEST_DIR) + "/../data";
    return options;
  }
  explicit Level(const std::string& seed) {
    Run(seed + "pref set int Mode1Level 1\nlaunch 2\nframes 1\n");
  }
  int Run(const std::string& script) { return runner.RunText(script, "tutorial"); }
  GameObject& Named(const std::string& name) {
    GameObject* object = Engine::Current().activeScene().Find(name, true);
    EXPECT_NE(object, nullptr) << name;
    return *object;
  }
  bool InFront(const std::string& name) {
    Transform& t = Named(name).transform();
    return t.parent() && t.parent()->children().back() == &t;
  }
};

struct HintCase {
  const char* operation;
  const char* hint;
  const char* first;   // brought to the front first
  const char* second;  // then this one, so it ends above its own siblings too
};

const HintCase kHints[] = {
    {"RightMirrorSetActive", "Hint1", "RightMirrorButton", "MirrorButtons"},
    {"LeftMirrorSetActive", "Hint2", "LeftMirrorButton", "MirrorButtons"},
    {"TopMirrorSetActive", "Hint3", "TopMirrorButton", "MirrorButtons"},
    {"R_MirrorSetActive", "Hint4", "RightMirror", "Mirrors"},
    {"L_MirrorSetActive", "Hint5", "LeftMirror", "Mirrors"},
    {"T_MirrorSetActive", "Hint6", "TopMirror", "Mirrors"},
    {"ChangeControlSetActive", "Hint7", "Hint7", "ControlButton"},
};

TEST(ParkingTutorial, EachHintShowsItsPanelAndBringsItsControlsToTheFront) {
  Level level("");
  for (const HintCase& c : kHints) {
    std::string op = std::string("call Tutorial.") + c.operation;
    ASSERT_EQ(level.Run(op + " true\n"), 0) << level.out.str();
    EXPECT_TRUE(level.Named(c.hint).activeSelf()) << c.operation;
    EXPECT_TRUE(level.InFront(c.first)) << c.operation << ": " << c.first;
    EXPECT_TRUE(level.InFront(c.second)) << c.operation << ": " << c.second;
    ASSERT_EQ(level.Run(op + " false\n"), 0) << level.out.str();
    EXPECT_FALSE(level.Named(c.hint).activeSelf()) << c.operation;
  }
}

TEST(ParkingTutorial, NoHintOnceLevelTwoHasBeenCompleted) {
  Level level("pref set int Tutorial1 1\n");
  for (const HintCase& c : kHints) {
    ASSERT_EQ(level.Run(std::string("call Tutorial.") + c.operation + " true\n"), 0)
        << level.out.str();
    EXPECT_FALSE(level.Named(c.hint).activeSelf()) << c.operation;
  }
}

TEST(ParkingTutorial, CameraResetClosesTheMirrorsAndShowsTheirButtons) {
  Level level("pref set int Tutorial1 1\n");
  for (const char* view : {"RightMirror", "LeftMirror", "TopMirror"})
    level.Named(view).SetActive(true);
  for (const char* button : {"RightMirrorButton", "LeftMirrorButton", "TopMirrorButton"})
    level.Named(button).SetActive(false);
  ASSERT_EQ(level.Run("call Tutorial.CameraReset\n"), 0) << level.out.str();
  for (const char* view : {"RightMirror", "LeftMirror", "TopMirror"})
    EXPECT_FALSE(level.Named(view).activeSelf()) << view;
  for (const char* button : {"RightMirrorButton", "LeftMirrorButton", "TopMirrorButton"})
    EXPECT_TRUE(level.Named(button).activeSelf()) << button;
}

}  // namespace
}  // namespace gb
