// The rating sheet without a display: modal while up, "Submit" only after a star, and both
// buttons close it through the review service, which completes the launched flow.
#include <gtest/gtest.h>

#include "platform/ads/HeadlessUi.h"
#include "platform/review/ReviewSheetOverlay.h"

namespace gb {
namespace {

class ReviewSheetOverlayTest : public ::testing::Test {
 protected:
  StandInReviewService review_;  // windowed: the sheet waits for its buttons
  OverlayStack stack_;
  ReviewSheetOverlay overlay_{review_, stack_};
  test::HeadlessUi ui_;
  ReviewSheetLayout layout_ = ReviewSheetLayout::For({1280, 720});
  double now_ = 0;
  std::function<void()> pass_ = [this] {
    review_.Tick(now_ += 0.02);
    overlay_.Gui();
  };

  /// Requests and launches a flow, as the game's review components do; returns the launch.
  std::shared_ptr<ReviewTask> Launch() {
    auto client = review_.CreateClient();
    auto request = client->RequestReviewFlow();
    ui_.Frame({0, 0}, false, pass_);
    EXPECT_TRUE(request->IsDone());
    auto launch = client->LaunchReviewFlow(request->Result());
    ui_.Frame({0, 0}, false, pass_);
    ui_.Frame({0, 0}, false, pass_);
    EXPECT_TRUE(review_.sheetVisible());
    return launch;
  }
};

TEST_F(ReviewSheetOverlayTest, SubmitNeedsAStarThenClosesTheSheetAndCompletesTheLaunch) {
  auto launch = Launch();
  EXPECT_TRUE(ui_.wantsMouse()) << "the game gets no tap under the sheet";
  ui_.Click(layout_.submit.center(), pass_);
  EXPECT_TRUE(review_.sheetVisible()) << "no star chosen yet";
  ui_.Click(layout_.card.center(), pass_);
  ui_.Click(layout_.stars[3].center(), pass_);
  EXPECT_EQ(overlay_.chosenStars(), 4);
  ui_.Click(layout_.submit.center(), pass_);
  EXPECT_FALSE(review_.sheetVisible());
  EXPECT_TRUE(launch->IsDone());
  EXPECT_EQ(launch->Error(), ReviewTask::kNoError);
  EXPECT_EQ(overlay_.lastSubmittedStars(), 4);
}

TEST_F(ReviewSheetOverlayTest, NotNowClosesWithoutARatingAndTheNextSheetStartsEmpty) {
  auto first = Launch();
  ui_.Click(layout_.stars[1].center(), pass_);
  ui_.Click(layout_.notNow.center(), pass_);
  EXPECT_TRUE(first->IsDone());
  EXPECT_EQ(overlay_.lastSubmittedStars(), 0);
  ui_.Frame({640, 700}, false, pass_);  // the frame of the release still had the sheet up
  ui_.Frame({640, 700}, false, pass_);
  EXPECT_FALSE(ui_.wantsMouse());
  Launch();
  EXPECT_EQ(overlay_.chosenStars(), 0);
}

TEST(ReviewSheetLayoutTest, FiveStarsInARowInsideTheCardAndButtonsBelowThem) {
  ReviewSheetLayout l = ReviewSheetLayout::For({1280, 720});
  for (int i = 0; i < ReviewSheetLayout::kStars; ++i) {
    EXPECT_EQ(l.StarAt(l.stars[i].center()), i);
    EXPECT_TRUE(l.card.Contains(l.stars[i].min()) && l.card.Contains(l.stars[i].max()));
    EXPECT_LT(l.stars[i].y + l.stars[i].height, l.submit.y);
  }
  EXPECT_EQ(l.StarAt(l.card.min()), -1);
  EXPECT_LT(l.notNow.x + l.notNow.width, l.submit.x);
}

}  // namespace
}  // namespace gb
