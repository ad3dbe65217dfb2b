// Every offroad course is finishable by every SUV: its recorded solution drives it headless
// through the gate without touching water or a fall-off volume.
#include <gtest/gtest.h>

#include "core/CourseSolution.h"
#include "offroad/Game_Manager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "support/OffroadLevel.h"

namespace gb {
namespace {

using test::OffroadLevel;

class EveryOffroadCourse : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(EveryOffroadCourse, ItsSolutionReachesTheFinishDry) {
  auto [level, vehicle] = GetParam();
  OffroadLevel run(level, vehicle);
  std::string n = std::to_string(level);
  int code = run.Run(
      "frames 2\n"
      "drive solution\n"
      "until pref int OffroadReward == 1000 timeout 90\n"
      "expect event OffM_L" +
      n +
      "_F count 0\n"
      "expect timescale == 1\n"
      "expect event OffM_L" +
      n + "_C count 1\n");
  EXPECT_EQ(code, 0) << "level " << level << ", vehicle " << vehicle << ":\n" << run.output();
}

INSTANTIATE_TEST_SUITE_P(Offroad, EveryOffroadCourse,
                         ::testing::Combine(::testing::Range(1, 11), ::testing::Range(0, 6)));

}  // namespace
}  // namespace gb

namespace gb {
namespace {

TEST(WheelSprayOnTheWay, DustOnTheDirtTrailAndSprayInTheFord) {
  test::OffroadLevel run(4);
  // Dust and spray are worked out only while the frames are drawn, as in a window.
  run.scene().engine().setFramesDrawn(true);
  ASSERT_EQ(run.Run("frames 2\ndrive solution\n"), 0) << run.output();
  auto& dust = *run.Named("WheelDust").GetComponent<ParticleSystem>();
  auto& splash = *run.Named("WheelSplash").GetComponent<ParticleSystem>();
  int dusty = 0, wet = 0, dustyInFord = 0;
  for (int k = 0; k < 300 && Game_Manager::Instance() && !Game_Manager::Instance()->isPause; ++k) {
    ASSERT_EQ(run.Run("frames 6\n"), 0) << run.output();
    float z = Game_Manager::Instance()->DrivenVehicle()->transform().position().z;
    bool inFord = z > 101 && z < 109;
    dusty += dust.emitting;
    wet += splash.emitting;
    dustyInFord += dust.emitting && inFord;
    // Spray only where the trail runs through the water.
    if (splash.emitting) {
      EXPECT_TRUE(z > 98 && z < 112) << z;
    }
  }
  EXPECT_GT(dusty, 20);
  EXPECT_GT(wet, 2);
  EXPECT_EQ(dustyInFord, 0);
}

}  // namespace
}  // namespace gb
