// The mirror and steering hints: each shows its panel and brings its controls to the front until
// level 2 has been completed once; the mirror reset works in every level.
#include <gtest/gtest.h>

#include "support/ParkingLevel.h"

namespace gb {
namespace {

using test::ParkingLevel;

/// Level 1 after its first frame, with the store seeded by `seed`.
struct Level : ParkingLevel {
  explicit Level(const std::string& seed) : ParkingLevel(1, 0, seed) { Run("frames 1\n"); }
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
    ASSERT_EQ(level.Run(op + " true\n"), 0) << level.output();
    EXPECT_TRUE(level.Named(c.hint).activeSelf()) << c.operation;
    EXPECT_TRUE(level.InFront(c.first)) << c.operation << ": " << c.first;
    EXPECT_TRUE(level.InFront(c.second)) << c.operation << ": " << c.second;
    ASSERT_EQ(level.Run(op + " false\n"), 0) << level.output();
    EXPECT_FALSE(level.Named(c.hint).activeSelf()) << c.operation;
  }
}

TEST(ParkingTutorial, NoHintOnceLevelTwoHasBeenCompleted) {
  Level level("pref set int Tutorial1 1\n");
  for (const HintCase& c : kHints) {
    ASSERT_EQ(level.Run(std::string("call Tutorial.") + c.operation + " true\n"), 0)
        << level.output();
    EXPECT_FALSE(level.Named(c.hint).activeSelf()) << c.operation;
  }
}

TEST(ParkingTutorial, CameraResetClosesTheMirrorsAndShowsTheirButtons) {
  Level level("pref set int Tutorial1 1\n");
  for (const char* view : {"RightMirror", "LeftMirror", "TopMirror"})
    level.Named(view).SetActive(true);
  for (const char* button : {"RightMirrorButton", "LeftMirrorButton", "TopMirrorButton"})
    level.Named(button).SetActive(false);
  ASSERT_EQ(level.Run("call Tutorial.CameraReset\n"), 0) << level.output();
  for (const char* view : {"RightMirror", "LeftMirror", "TopMirror"})
    EXPECT_FALSE(level.Named(view).activeSelf()) << view;
  for (const char* button : {"RightMirrorButton", "LeftMirrorButton", "TopMirrorButton"})
    EXPECT_TRUE(level.Named(button).activeSelf()) << button;
}

}  // namespace
}  // namespace gb
