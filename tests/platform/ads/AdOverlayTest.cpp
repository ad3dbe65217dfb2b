// The ad overlay without a display: where the ads sit, which taps they take from the game, and
// that "Close" closes the full-screen ad through the network so the game hears of it.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/ads/AdOverlay.h"
#include "platform/ads/HeadlessUi.h"

namespace gb {
namespace {

using FullScreen = AdPresentation::FullScreen;

// On a 1280x720 screen one dp is 1.8 pixels, so the 320x50 banner becomes 576x90 and is centred at
// x = (1280 - 576) / 2 = 352, while the 300x250 rectangle becomes 540x450. The tap cases below use
// those edges: y 95 lies just under 90 and x 545 just right of 540.
TEST(AdOverlayLayoutTest, BannersSitAtTheirPositionsAndTakeOnlyTheTapsOnThem) {
  AdPresentation both;
  both.banners = {{"b", AdSize::Banner, AdPosition::Top},
                  {"b", AdSize::MediumRectangle, AdPosition::TopLeft}};
  AdOverlayLayout layout = AdOverlayLayout::For(both, {1280, 720});
  ASSERT_EQ(layout.banners.size(), 2u);
  EXPECT_FLOAT_EQ(layout.dp, 1.8f);
  EXPECT_EQ(layout.banners[0], (Rect{352, 0, 576, 90})) << "320x50 across the top, centred";
  EXPECT_EQ(layout.banners[1], (Rect{0, 0, 540, 450})) << "300x250 in the top-left corner";

  AdPresentation fullScreen;
  fullScreen.fullScreen = FullScreen::Interstitial;
  AdPresentation standardOnly;
  standardOnly.banners = {both.banners[0]};
  struct Case {
    const char* what;
    // A reference is enough here: the temporary AdPresentation{} in the first case is bound by
    // brace initialization of the array, so it lives as long as the array does.
    const AdPresentation& presentation;
    Vector2 at;
    bool taken;
  } cases[] = {
      {"nothing on screen", AdPresentation{}, {640, 40}, false},
      {"on the standard banner", standardOnly, {640, 40}, true},
      {"beside the standard banner", standardOnly, {200, 40}, false},
      {"under the standard banner", standardOnly, {640, 95}, false},
      {"on the medium rectangle", both, {500, 400}, true},
      {"right of the medium rectangle", both, {545, 400}, false},
      {"anywhere under a full-screen ad", fullScreen, {5, 715}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AdOverlayLayout::For(c.presentation, {1280, 720}).TakesPointer(c.at), c.taken)
        << c.what;
}

TEST(AdOverlayLayoutTest, ANarrowWindowScalesTheAdsByItsWidthAndKeepsCloseOnScreen) {
  AdPresentation p;
  p.banners = {{"b", AdSize::MediumRectangle, AdPosition::TopLeft}};
  p.fullScreen = FullScreen::Video;
  AdOverlayLayout square = AdOverlayLayout::For(p, {800, 600});
  EXPECT_FLOAT_EQ(square.dp, 800 / AdOverlayLayout::kScreenWidthDp)
      << "a squarer window than a phone's scales by its width";
  // The medium rectangle is 300 dp wide, so this bound of 360 pixels holds only while dp stays
  // under 1.2. Scaling by height alone, as 720 gives 1.8 above, would make it too wide.
  EXPECT_LT(square.banners[0].width, 800 * 0.45f) << "room beside the medium rectangle";
  AdOverlayLayout layout = AdOverlayLayout::For(p, {400, 720});
  EXPECT_LT(layout.banners[0].width, 400);
  EXPECT_GE(layout.closeButton.x, 0);
  EXPECT_LE(layout.closeButton.x + layout.closeButton.width, 400 + 1e-3);
}

class AdOverlayTest : public ::testing::Test {
 protected:
  // Windowed runs: nothing closes by itself.
  StandInAdNetworks ads_{{.latencySeconds = 0}};
  OverlayStack stack_;
  AdOverlay overlay_{ads_, stack_};
  test::HeadlessUi ui_;
  double now_ = 0;
  std::function<void()> pass_ = [this] {
    // The networks tick before the overlay draws, so an ad that came up in this tick is drawn in
    // the same frame. A close pressed during Gui() has to wait for the next frame's tick before
    // its listeners hear of it.
    ads_.Tick(now_ += 0.02);
    overlay_.Gui();
  };

  void Frames(int n, Vector2 mouse = {640, 360}) {
    for (int i = 0; i < n; ++i) ui_.Frame(mouse, false, pass_);
  }
  Vector2 CloseCentre() const { return overlay_.layout().closeButton.center(); }
};

TEST_F(AdOverlayTest, AnInterstitialTakesEveryTapAndClosesOnlyOnItsCloseButton) {
  auto unit = ads_.CreateInterstitial("unit");
  // Atomic because the networks deliver their callbacks on a worker thread while the test reads
  // the count on this one.
  std::atomic<int> closed{0};
  unit->SetOnAdClosed([&] { ++closed; });
  unit->LoadAd({});
  Frames(2);
  EXPECT_FALSE(ui_.wantsMouse()) << "nothing on screen yet: taps reach the game";
  unit->Show();
  // ImGui decides in NewFrame whether it wants the mouse, from the windows of the frame before.
  // The first frame draws the ad and the second reports the capture, so one frame would be too
  // few.
  Frames(2);
  EXPECT_TRUE(ui_.wantsMouse());
  EXPECT_TRUE(ui_.wantsKeyboard());
  ui_.Click({640, 360}, pass_);
  ui_.Click({20, 700}, pass_);
  EXPECT_EQ(ads_.Presentation().fullScreen, FullScreen::Interstitial) << "only Close closes it";
  EXPECT_TRUE(ui_.wantsMouse());

  ui_.Click(CloseCentre(), pass_);
  EXPECT_EQ(ads_.Presentation().fullScreen, FullScreen::None);
  Frames(1);  // the network delivers the closed event at its next tick
  EXPECT_EQ(closed, 1);
  Frames(1, {640, 600});
  EXPECT_FALSE(ui_.wantsMouse()) << "once closed, taps reach the game again";
}

TEST_F(AdOverlayTest, APressBegunOnTheGameIsStillKeptFromItOnceTheAdIsUp) {
  auto unit = ads_.CreateInterstitial("unit");
  unit->LoadAd({});
  Frames(2);
  // ImGui normally leaves a press that began outside its windows to the application until the
  // button is released. The overlay therefore has to claim the pointer itself; covering the screen
  // with a window would not be enough.
  ui_.Frame({640, 360}, true, pass_);  // held down on the game
  unit->Show();
  ui_.Frame({640, 360}, true, pass_);
  ui_.Frame({640, 360}, true, pass_);
  EXPECT_TRUE(ui_.wantsMouse()) << "the release must not click the control underneath";
}

TEST_F(AdOverlayTest, ClosingAVideoTellsTheListenersItFinished) {
  struct Listener : VideoAdListener {
    std::atomic<int> finished{0};
    void OnVideoAdsReady(const std::string&) override {}
    void OnVideoAdsDidError(const std::string&) override {}
    void OnVideoAdsDidStart(const std::string&) override {}
    void OnVideoAdsDidFinish(const std::string&, ShowResult) override { ++finished; }
  } listener;
  ads_.AddListener(&listener);
  ads_.Initialize("game", true);
  Frames(2);
  ASSERT_TRUE(ads_.IsReady());
  ads_.Show();
  Frames(1);
  ui_.Click(CloseCentre(), pass_);
  Frames(1);
  EXPECT_EQ(listener.finished, 1);
  // The listener is a local and ads_ belongs to the fixture, which outlives it, so its pointer
  // must be taken out before the test body ends.
  ads_.RemoveListener(&listener);
}

TEST_F(AdOverlayTest, ABannerTakesTheTapsOnItOnly) {
  auto banner = ads_.CreateBannerView("unit", AdSize::Banner, AdPosition::Top);
  banner->LoadAd({});
  Frames(2);
  ASSERT_TRUE(ads_.BannerVisible(AdSize::Banner));
  // The banner spans x 352 to 928 and y 0 to 90, so this point is on it and (640, 400) below is
  // clear of it.
  Frames(2, {640, 40});
  EXPECT_TRUE(ui_.wantsMouse());
  Frames(2, {640, 400});
  EXPECT_FALSE(ui_.wantsMouse());
  EXPECT_FALSE(ui_.wantsKeyboard()) << "a banner leaves the keys to the game";
}

TEST_F(AdOverlayTest, DrawsNothingOutsideAUiFrame) {
  auto unit = ads_.CreateInterstitial("unit");
  unit->LoadAd({});
  ads_.Tick(1);
  unit->Show();
  overlay_.Gui();  // as in the start-up frames before the window's first: no frame begun
  Frames(1);
  EXPECT_TRUE(overlay_.layout().fullScreen);
}

}  // namespace
}  // namespace gb
