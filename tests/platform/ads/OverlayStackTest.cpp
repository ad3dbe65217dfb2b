// A full-screen ad and the rating sheet up at once, drawn as the window draws them (ads first,
// then the sheet): whichever came up last is on top and alone takes taps and Esc; closing it
// hands input to the one below. Two overlays that both took the focus every frame cancelled
// every press, so nothing could be closed at all.
#include <gtest/gtest.h>

#include "platform/ads/AdOverlay.h"
#include "platform/ads/HeadlessUi.h"
#include "platform/review/ReviewSheetOverlay.h"

namespace gb {
namespace {

TEST(OverlayStackOrderTest, TheLatestUpIsOnTopAndTheNextTakesOverWhenItGoes) {
  OverlayStack stack;
  bool sheet = false, ad = false;
  stack.Add("sheet", [&] { return sheet; });
  stack.Add("ad", [&] { return ad; });
  sheet = true;
  stack.Update();
  ad = true;
  stack.Update();
  stack.Update();  // both still up: each stays where it is
  EXPECT_EQ(stack.top(), "ad");
  EXPECT_TRUE(stack.TakeFocus("ad"));
  EXPECT_FALSE(stack.TakeFocus("ad")) << "the focus is taken once, not every frame";
  EXPECT_FALSE(stack.TakeFocus("sheet")) << "only the top takes the focus";
  ad = false;
  stack.Update();
  EXPECT_EQ(stack.top(), "sheet");
  EXPECT_TRUE(stack.TakeFocus("sheet"));
  ad = true;
  stack.Update();
  EXPECT_TRUE(stack.TakeFocus("ad")) << "up again, on top again";
  stack.Remove("ad");
  EXPECT_EQ(stack.top(), "sheet") << "an overlay that goes leaves the stack";
  sheet = false;
  stack.Update();
  EXPECT_TRUE(stack.empty());
}

class OverlayStackTest : public ::testing::TestWithParam<bool> {
 protected:
  // Windowed runs: nothing closes by itself.
  StandInAdNetworks ads_{{.latencySeconds = 0}};
  StandInReviewService review_;
  OverlayStack stack_;
  AdOverlay adOverlay_{ads_, stack_};
  ReviewSheetOverlay sheetOverlay_{review_, stack_};
  test::HeadlessUi ui_;
  ReviewSheetLayout sheet_ = ReviewSheetLayout::For({1280, 720});
  std::shared_ptr<InterstitialAd> unit_ = ads_.CreateInterstitial("unit");
  double now_ = 0;
  std::function<void()> pass_ = [this] {
    now_ += 0.02;
    ads_.Tick(now_);
    review_.Tick(now_);
    adOverlay_.Gui();
    sheetOverlay_.Gui();
  };

  void Frames(int n) {
    for (int i = 0; i < n; ++i) ui_.Frame({640, 360}, false, pass_);
  }
  void OpenAd() {
    unit_->LoadAd({});
    Frames(1);
    unit_->Show();
    Frames(2);
    ASSERT_TRUE(AdUp());
  }
  void OpenSheet() {
    auto client = review_.CreateClient();
    auto request = client->RequestReviewFlow();
    Frames(1);
    client->LaunchReviewFlow(request->Result());
    Frames(2);
    ASSERT_TRUE(review_.sheetVisible());
  }
  /// The ad and the sheet up, the one named by `adFirst` first, so the other is on top.
  void OpenBoth(bool adFirst) {
    if (adFirst) {
      ASSERT_NO_FATAL_FAILURE(OpenAd());
      ASSERT_NO_FATAL_FAILURE(OpenSheet());
    } else {
      ASSERT_NO_FATAL_FAILURE(OpenSheet());
      ASSERT_NO_FATAL_FAILURE(OpenAd());
    }
  }
  bool AdUp() const { return ads_.Presentation().fullScreen != AdPresentation::FullScreen::None; }
  Vector2 AdClose() const { return adOverlay_.layout().closeButton.center(); }
};

// Parameter: whether the ad comes up first (the sheet then on top) or the sheet first.
TEST_P(OverlayStackTest, OnlyTheTopTakesTapsAndClosingItHandsInputToTheOneBelow) {
  bool adFirst = GetParam();
  ASSERT_NO_FATAL_FAILURE(OpenBoth(adFirst));
  if (adFirst) {
    ui_.Click(AdClose(), pass_);
    EXPECT_TRUE(AdUp()) << "the ad waits under the sheet";
    ui_.Click(sheet_.stars[4].center(), pass_);
    ui_.Click(sheet_.submit.center(), pass_);
    EXPECT_FALSE(review_.sheetVisible()) << "the sheet on top answers its taps";
    EXPECT_EQ(sheetOverlay_.lastSubmittedStars(), 5);
    ui_.Click(AdClose(), pass_);
    EXPECT_FALSE(AdUp()) << "then the ad takes the taps";
  } else {
    ui_.Click(sheet_.notNow.center(), pass_);
    EXPECT_TRUE(review_.sheetVisible()) << "the sheet waits under the ad";
    ui_.Click(AdClose(), pass_);
    EXPECT_FALSE(AdUp()) << "the ad on top closes";
    ui_.Click(sheet_.notNow.center(), pass_);
    EXPECT_FALSE(review_.sheetVisible()) << "then the sheet takes the taps";
  }
  Frames(2);
  EXPECT_TRUE(stack_.empty());
  EXPECT_FALSE(ui_.wantsMouse()) << "the game has the pointer back";
}

TEST_P(OverlayStackTest, EscAnswersOnlyTheTopOne) {
  bool adFirst = GetParam();
  ASSERT_NO_FATAL_FAILURE(OpenBoth(adFirst));
  ui_.PressEscape(pass_);
  EXPECT_EQ(AdUp(), adFirst) << "one Esc, one overlay";
  EXPECT_EQ(review_.sheetVisible(), !adFirst);
  EXPECT_EQ(sheetOverlay_.lastSubmittedStars(), 0) << "Esc on the sheet is \"Not now\"";
  ui_.PressEscape(pass_);
  EXPECT_FALSE(AdUp());
  EXPECT_FALSE(review_.sheetVisible());
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, OverlayStackTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AdFirst" : "SheetFirst"; });

}  // namespace
}  // namespace gb
