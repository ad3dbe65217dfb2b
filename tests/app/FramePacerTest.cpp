// Frame pacing: which swap interval the driver ends up with, the cap on top of it, and how long
// each frame sleeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/FramePacer.h"

namespace gb {
namespace {

struct Driver {
  std::vector<int> accepts;  // the swap intervals this driver takes
  std::vector<int> asked;
  FramePacer::SetSwapInterval setter() {
    return [this](int interval) {
      asked.push_back(interval);
      return std::find(accepts.begin(), accepts.end(), interval) != accepts.end();
    };
  }
};

TEST(FramePacer, FallsBackFromAdaptiveVsyncToVsyncToTheSleepingCap) {
  struct Case {
    const char* what;
    FramePacing pacing;
    std::vector<int> accepts;
    int refreshHz;
    FramePacer::Swap swap;
    double capFps;
    int lastInterval;
  };
  FramePacing defaults;
  FramePacing capped;
  capped.fpsCap = 30;
  FramePacing noVsync;
  noVsync.vsync = false;
  FramePacing uncapped;
  uncapped.uncapped = true;
  const Case cases[] = {
      {"adaptive offered", defaults, {-1, 0, 1}, 60, FramePacer::Swap::Adaptive, 66, -1},
      {"plain vsync only", defaults, {0, 1}, 144, FramePacer::Swap::Vsync, 144 * 1.1, 1},
      {"no vsync: the display's rate", defaults, {0}, 75, FramePacer::Swap::Immediate, 75, 0},
      {"rate unknown", defaults, {0}, 0, FramePacer::Swap::Immediate, 60, 0},
      {"explicit cap under vsync", capped, {-1, 0, 1}, 60, FramePacer::Swap::Adaptive, 30, -1},
      {"vsync turned off", noVsync, {-1, 0, 1}, 60, FramePacer::Swap::Immediate, 60, 0},
      {"uncapped", uncapped, {-1, 0, 1}, 60, FramePacer::Swap::Immediate, 0, 0},
  };
  for (const Case& c : cases) {
    Driver driver{c.accepts, {}};
    FramePacer pacer(c.pacing, c.refreshHz, driver.setter(), [](double) {});
    EXPECT_EQ(pacer.swap(), c.swap) << c.what;
    EXPECT_NEAR(pacer.capFps(), c.capFps, 1e-9) << c.what;
    ASSERT_FALSE(driver.asked.empty()) << c.what;
    EXPECT_EQ(driver.asked.back(), c.lastInterval) << c.what;
  }
}

TEST(FramePacer, SleepsTheRestOfEachFrameWithoutCatchingUpAfterALateOne) {
  FramePacing pacing;
  pacing.fpsCap = 50;  // 20 ms a frame
  std::vector<double> slept;
  FramePacer pacer(
      pacing, 60, [](int) { return false; }, [&](double s) { slept.push_back(s); });
  EXPECT_EQ(pacer.EndFrame(1.000), 0);  // the first frame sets the count going
  EXPECT_NEAR(pacer.EndFrame(1.005), 0.015, 1e-9);
  EXPECT_NEAR(pacer.EndFrame(1.030), 0.010, 1e-9);  // deadlines stay on the 20 ms grid
  EXPECT_EQ(pacer.EndFrame(1.200), 0);              // far behind: no burst of unslept frames
  EXPECT_NEAR(pacer.EndFrame(1.210), 0.010, 1e-9);
  pacer.Restart();  // back from minimised
  EXPECT_EQ(pacer.EndFrame(9.000), 0);
  EXPECT_NEAR(pacer.EndFrame(9.001), 0.019, 1e-9);
  EXPECT_EQ(slept.size(), 4u);

  FramePacing none;
  none.uncapped = true;
  FramePacer fast(
      none, 60, [](int) { return true; }, [](double) { ADD_FAILURE() << "slept"; });
  fast.EndFrame(0);
  EXPECT_EQ(fast.EndFrame(0.001), 0);
}

}  // namespace
}  // namespace gb
