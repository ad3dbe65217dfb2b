// Frames drawn on a real (or private virtual) display with the service overlays over the game's
// UI (a magenta full-screen image): an interstitial covers most of the screen with its backdrop,
// a banner covers only its strip, the rating sheet dims the game around its card. Needs a
// display: run under tools/with-display with GEARBAY_RENDER_TEST=1; elsewhere it skips.
#include <gtest/gtest.h>

#include "platform/ads/AdOverlay.h"
#include "platform/review/ReviewSheetOverlay.h"
#include "support/RenderedUiTest.h"

namespace gb::test {
namespace {

class RenderedOverlay : public RenderedUiTest {
 protected:
  void SetUp() override {
    RenderedUiTest::SetUp();
    if (NotSetUp()) return;
    // As the app installs them: the stand-ins tick, the overlays draw, the game's UI beneath.
    for (EngineSystem* s : std::initializer_list<EngineSystem*>{&ads_, &review_, &adOverlay_,
                                                                &sheetOverlay_, painter_.get()})
      game_->engine().AddSystem(*s);
    ads_.SetClock([this] { return game_->engine().time().unscaledTime(); });
    review_.SetClock([this] { return game_->engine().time().unscaledTime(); });
  }
  double Share(Color c) const {
    int near = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) near += At(x, y).Near(c);
    return static_cast<double>(near) / (kWidth * kHeight);
  }

  StandInAdNetworks ads_{{.latencySeconds = 0}};
  StandInReviewService review_;
  OverlayStack stack_;
  AdOverlay adOverlay_{ads_, stack_};
  ReviewSheetOverlay sheetOverlay_{review_, stack_};
};

TEST_F(RenderedOverlay, AnInterstitialCoversMostOfTheScreenWithItsBackdrop) {
  auto unit = ads_.CreateInterstitial("unit");
  unit->LoadAd({});
  DrawFrame();
  DrawFrame();
  EXPECT_GT(Share(kGame), 0.99) << "before the ad, the game fills the screen";
  unit->Show();
  DrawFrame();
  EXPECT_GT(Share(AdOverlay::kInterstitialBackdrop), 0.6);
  EXPECT_EQ(Share(kGame), 0) << "nothing of the game shows through";
  const Rect& close = adOverlay_.layout().closeButton;
  EXPECT_TRUE(At(static_cast<int>(close.x + close.width - 12), static_cast<int>(close.center().y))
                  .Near({1, 1, 1, 1}))
      << "the close button is the white pill at the top right";
}

TEST_F(RenderedOverlay, AVideoCoversMostOfTheScreenWithItsBackdrop) {
  ads_.Initialize("game", true);
  DrawFrame();
  DrawFrame();
  ASSERT_TRUE(ads_.IsReady());
  ads_.Show();
  DrawFrame();
  EXPECT_GT(Share(AdOverlay::kVideoBackdrop), 0.6);
  EXPECT_EQ(Share(kGame), 0);
}

TEST_F(RenderedOverlay, ABannerCoversItsStripAndLeavesTheGameBelow) {
  auto banner = ads_.CreateBannerView("unit", AdSize::Banner, AdPosition::Top);
  banner->LoadAd({});
  DrawFrame();
  DrawFrame();
  const Rect& strip = adOverlay_.layout().banners.at(0);
  Pixel inStrip = At(static_cast<int>(strip.x + strip.width - 4), static_cast<int>(strip.y + 4));
  EXPECT_TRUE(inStrip.Near(AdOverlay::kBannerFill)) << inStrip;
  EXPECT_TRUE(At(kWidth / 2, kHeight / 2).Near(kGame)) << At(kWidth / 2, kHeight / 2);
  EXPECT_TRUE(At(4, 4).Near(kGame)) << "beside the banner: " << At(4, 4);
}

TEST_F(RenderedOverlay, TheRatingSheetDimsTheGameAroundItsCard) {
  auto client = review_.CreateClient();
  auto request = client->RequestReviewFlow();
  DrawFrame();
  client->LaunchReviewFlow(request->Result());
  DrawFrame();
  DrawFrame();
  ReviewSheetLayout l = ReviewSheetLayout::For({kWidth, kHeight});
  Pixel card = At(static_cast<int>(l.card.x + 8 * l.dp), static_cast<int>(l.card.center().y));
  EXPECT_TRUE(card.Near(ReviewSheetOverlay::kCardFill)) << card;
  Pixel dimmed = At(4, kHeight - 4);
  EXPECT_TRUE(dimmed.r > 90 && dimmed.r < 140 && dimmed.g < 10 && dimmed.b > 90 && dimmed.b < 140)
      << "the game shows, dimmed: " << dimmed;
  Pixel star = At(static_cast<int>(l.stars[0].center().x), static_cast<int>(l.stars[0].center().y));
  EXPECT_FALSE(star.Near(ReviewSheetOverlay::kCardFill)) << "the first star is drawn";
}

TEST_F(RenderedOverlay, TheOverlayThatCameUpLastIsDrawnInFront) {
  ads_.Initialize("game", true);
  DrawFrame();
  DrawFrame();
  ASSERT_TRUE(ads_.IsReady());
  ReviewSheetLayout l = ReviewSheetLayout::For({kWidth, kHeight});
  auto client = review_.CreateClient();
  auto openSheet = [&] {
    auto request = client->RequestReviewFlow();
    DrawFrame();
    client->LaunchReviewFlow(request->Result());
    DrawFrame();
    DrawFrame();
  };
  auto cardPixel = [&] {
    return At(static_cast<int>(l.card.x + 8 * l.dp), static_cast<int>(l.card.center().y));
  };

  // The video first, then the sheet: the card in front, the video dimmed around it.
  ads_.Show();
  DrawFrame();
  openSheet();
  EXPECT_TRUE(cardPixel().Near(ReviewSheetOverlay::kCardFill)) << cardPixel();
  EXPECT_EQ(Share(kGame), 0) << "the video still covers the game";
  review_.CloseSheet();
  ads_.CloseFullScreen();
  DrawFrame();
  DrawFrame();

  // The sheet first, then a video: the video covers the sheet until it is closed.
  ads_.Initialize("game", true);
  DrawFrame();
  DrawFrame();
  openSheet();
  ads_.Show();
  DrawFrame();
  DrawFrame();
  EXPECT_GT(Share(AdOverlay::kVideoBackdrop), 0.6);
  EXPECT_FALSE(cardPixel().Near(ReviewSheetOverlay::kCardFill)) << "the sheet waits behind";
}

}  // namespace
}  // namespace gb::test
