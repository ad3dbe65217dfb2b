#include <gtest/gtest.h>

#include "platform/device/Device.h"
#include "platform/review/StandInReviewService.h"
#include "services/RateUsHandler.h"
#include "services/Review_Manager.h"
#include "services/appreview.h"
#include "support/TestGame.h"

namespace gb {
namespace {

constexpr const char* kRatingScene = R"({"name": "rating", "objects": [
  {"name": "Review", "components": [{"type": "Review_Manager"}, {"type": "appreview"}]},
  {"name": "RatePanel", "components": [{"type": "RateUsHandler",
     "StarsArray": ["Star0", "Star1", "Star2", "Star3", "Star4"],
     "BackButton": "Back", "RateUsButton": "Rate"}],
   "children": [{"name": "Star0"}, {"name": "Star1"}, {"name": "Star2"}, {"name": "Star3"},
                {"name": "Star4"}, {"name": "Back"}, {"name": "Rate"}]}]})";

// The service is declared before the game, so the engine is destroyed while the service it points
// to still exists. The clock lambda captures this, so a run must not be moved or copied.
struct RatingRun {
  StandInReviewService review;
  test::TestGame game{{kRatingScene}};
  RatingRun(bool fail = false) {
    review.SetFail(fail);
    game.engine().services().Provide<ReviewService>(&review);
    game.engine().AddSystem(review);
    review.SetClock([this] { return game.engine().time().unscaledTime(); });
    game.engine().Launch(0);
    game.Frames(1);
  }
  // The true flag lets the lookup find the panel after a high rating or Close() has hidden it.
  RateUsHandler& panel() { return *game.engine().FindObjectOfType<RateUsHandler>(true); }
  std::string Lit() {
    std::string lit;
    for (auto& star : panel().StarsArray) lit += star->activeSelf() ? '*' : '.';
    return lit;
  }
};

TEST(ReviewTest, AGrantedRequestLaunchesTheSheetAndAnErrorEndsSilently) {
  for (bool fail : {false, true}) {
    SCOPED_TRACE(fail ? "failing store" : "working store");
    RatingRun run(fail);
    Review_Manager::instance->InappReview();
    // Each component makes one request, so 2 in all, with 2 launches or, on failure, 0.
    appreview::instance->StartCoroutine(appreview::instance->StartTheReview());
    run.game.Frames(3);
    EXPECT_EQ(run.review.requests(), 2);
    EXPECT_EQ(run.review.launches(), fail ? 0 : 2);
    EXPECT_EQ(run.review.sheetVisible(), !fail);
  }
}

// The store asks a player who has rated only once; the game still asks every time.
TEST(ReviewTest, AfterARatingIsSubmittedLaterFlowsCompleteWithoutASheet) {
  RatingRun run;
  Review_Manager::instance->InappReview();
  run.game.Frames(3);
  ASSERT_TRUE(run.review.sheetVisible());
  run.review.CloseSheet();  // "Not now" keeps the player askable
  Review_Manager::instance->InappReview();
  run.game.Frames(3);
  ASSERT_TRUE(run.review.sheetVisible());
  EXPECT_TRUE(run.review.SubmitRating());
  Review_Manager::instance->InappReview();
  run.game.Frames(3);
  EXPECT_EQ(run.review.requests(), 3);
  // The third launch counts although no sheet appears; only sheetVisible() tells the difference.
  EXPECT_EQ(run.review.launches(), 3);
  EXPECT_FALSE(run.review.sheetVisible());
}

// These two entry points check the mode and level first, unlike InappReview() and
// StartTheReview(), which make requests in this same scene.
TEST(ReviewTest, OutsideParkingLevel2NothingIsRequested) {
  RatingRun run;
  Review_Manager::instance->showInAppReview();
  appreview::instance->ShowTheReview();
  run.game.Frames(2);
  EXPECT_EQ(run.review.requests(), 0);
}

TEST(RateUsHandlerTest, StarsUpToTheThirdKeepThePanelAndTheFourthGoesToTheStore) {
  struct Case {
    int index;
    const char* lit;
    bool panelOpen, backShown, rateShown, storeOpened;
  };
  // Indices are zero-based: 2 lights three stars and stays open, 3 lights four and opens the
  // store.
  const Case cases[] = {
      {-1, ".....", true, true, false, false},
      {2, "***..", true, true, false, false},
      {3, "****.", false, false, true, true},
      {4, "*****", false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    RatingRun run;
    run.panel().ClickedStarIndex(c.index);
    EXPECT_EQ(run.Lit(), c.lit);
    EXPECT_EQ(run.panel().gameObject().activeSelf(), c.panelOpen);
    EXPECT_EQ(run.panel().BackButton->activeSelf(), c.backShown);
    EXPECT_EQ(run.panel().RateUsButton->activeSelf(), c.rateShown);
    std::vector<std::string> expected;
    // Otherwise the list stays empty, so the comparison also catches an unwanted URL.
    if (c.storeOpened)
      expected.push_back("https://store.gearbay.games/apps/details?id=games.gearbay.suv");
    EXPECT_EQ(run.game.device().OpenedUrls(), expected);
    run.panel().Close();
    EXPECT_FALSE(run.panel().gameObject().activeSelf());
    EXPECT_EQ(run.Lit(), ".....");
  }
}

}  // namespace
}  // namespace gb
