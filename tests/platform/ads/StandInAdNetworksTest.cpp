/*
 * Drives the simulated ad networks by passing game time to Tick by hand, then checks state and
 * callbacks after each step, so latency and automatic closing are tested at exact moments without
 * sleeping. Callbacks run on a worker thread: the tests count them in atomics, or post them to a
 * MainThreadQueue and drain it before reading.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/ads/MainThreadQueue.h"
#include "platform/ads/StandInAdNetworks.h"

namespace gb {
namespace {

TEST(StandInAdNetworksTest, LoadsAnswerOnTheWorkerOnceGameTimePassesTheLatency) {
  StandInAdNetworks ads({.latencySeconds = 0.5, .autoCloseSeconds = 3.0});
  MainThreadQueue queue;
  std::atomic<bool> offMainThread{false};
  const auto mainThread = std::this_thread::get_id();
  auto banner = ads.CreateBannerView("unit", AdSize::Banner, AdPosition::Top);
  int loads = 0;
  banner->SetOnAdLoaded([&] {
    offMainThread = std::this_thread::get_id() != mainThread;
    // loads can be a plain int because the posted function runs inside Drain, on the test's own
    // thread.
    queue.Post([&] { ++loads; });
  });
  banner->LoadAd({});
  ads.Tick(0.49);
  queue.Drain();
  EXPECT_EQ(loads, 0);
  ads.Tick(0.5);
  queue.Drain();
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(offMainThread);
  EXPECT_TRUE(ads.BannerVisible(AdSize::Banner)) << "a loaded banner view shows itself";
  banner->Hide();
  EXPECT_FALSE(ads.BannerVisible(AdSize::Banner));
}

TEST(StandInAdNetworksTest, AShownInterstitialClosesByItselfInHeadlessRunsAndFiresClosed) {
  StandInAdNetworks ads({.latencySeconds = 0.5, .autoCloseSeconds = 3.0});
  auto unit = ads.CreateInterstitial("unit");
  std::atomic<int> closed{0};
  unit->SetOnAdClosed([&] { ++closed; });
  unit->LoadAd({});
  ads.Tick(0.5);
  ASSERT_TRUE(unit->IsLoaded());
  unit->Show();
  EXPECT_EQ(ads.Presentation().fullScreen, AdPresentation::FullScreen::Interstitial);
  EXPECT_FALSE(unit->IsLoaded()) << "one load, one show";
  // Shown at 0.5 with 3.0 seconds to stay, the ad is due to close at 3.5, so 3.4 is still too
  // early.
  ads.Tick(3.4);
  EXPECT_EQ(closed, 0);
  ads.Tick(3.5);  // closes now, delivers at the next tick
  ads.Tick(3.6);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(ads.Presentation().fullScreen, AdPresentation::FullScreen::None);
}

TEST(StandInAdNetworksTest, NoFillLeavesEveryUnitUnloaded) {
  StandInAdNetworks ads({.latencySeconds = 0.1, .fillRate = 0.0});
  auto unit = ads.CreateInterstitial("unit");
  unit->LoadAd({});
  ads.Tick(1);
  EXPECT_FALSE(unit->IsLoaded());
  // The request is counted even though it was not filled.
  EXPECT_EQ(ads.loadRequests(), 1);
}

}  // namespace
}  // namespace gb
