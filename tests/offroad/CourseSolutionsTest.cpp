// Every offroad course is finishable: its recorded solution drives it headless through the gate
// without touching water or a fall-off volume.
#include <gtest/gtest.h>

#include "core/CourseSolution.h"
#include "offroad/Game_Manager.h"
#include "support/OffroadLevel.h"

namespace gb {
namespace {

using test::OffroadLevel;

class EveryOffroadCourse : public ::testing::TestWithParam<int> {};

TEST_P(EveryOffroadCourse, ItsSolutionReachesTheFinishDry) {
  int level = GetParam();
  OffroadLevel run(level);
  std::string n = std::to_string(level);
  int code = run.Run(
      "frames 2\n"
      "drive solution\n"
      "until pref int OffroadReward == 1000 timeout 90\n"
      "expect event OffM_L" + n + "_F count 0\n"
      "expect timescale == 1\n"
      "expect event OffM_L" + n + "_C count 1\n");
  EXPECT_EQ(code, 0) << "level " << level << ":\n" << run.output();
}

INSTANTIATE_TEST_SUITE_P(Offroad, EveryOffroadCourse, ::testing::Range(1, 11));

}  // namespace
}  // namespace gb
