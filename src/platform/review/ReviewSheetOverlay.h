// Draws the stand-in review service's rating sheet into the window while a review flow is
// launched: five stars, "Not now" and "Submit" (which needs a star). Either button closes the
// sheet through the service, which completes the launch; the store tells the game nothing of
// the rating, so neither does this; Esc answers "Not now". The sheet is modal: the game gets no
// tap while it is up. It is stacked with the other overlays: opened under one, it waits behind.
#pragma once

#include "platform/ads/OverlayStack.h"
#include "platform/engine/EngineSystem.h"
#include "platform/review/ReviewSheetLayout.h"
#include "platform/review/StandInReviewService.h"

namespace gb {

class ReviewSheetOverlay : public EngineSystem {
 public:
  static constexpr Color kCardFill{0.98f, 0.98f, 0.99f, 1};
  static constexpr Color kStarLit{0.98f, 0.71f, 0.10f, 1};

  /// The sheet's name in the overlay stack (and its window's).
  static constexpr const char* kSheetId = "##review-sheet";

  ReviewSheetOverlay(StandInReviewService& review, OverlayStack& stack);
  ~ReviewSheetOverlay() override { stack_.Remove(kSheetId); }
  ReviewSheetOverlay(const ReviewSheetOverlay&) = delete;
  ReviewSheetOverlay& operator=(const ReviewSheetOverlay&) = delete;

  /// Draws the sheet into the UI frame the window has begun; nothing without one.
  void Gui() override;

  /// Stars chosen on the sheet up now (0 for none yet).
  int chosenStars() const { return chosen_; }
  /// Stars sent by the last "Submit" of this run, 0 before any.
  int lastSubmittedStars() const { return lastSubmitted_; }

 private:
  StandInReviewService& review_;
  OverlayStack& stack_;
  int chosen_ = 0;
  int lastSubmitted_ = 0;
};

}  // namespace gb
