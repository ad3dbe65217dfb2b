// Asks the store for its in-app rating sheet after parking level 2. The parking completion calls
// showInAppReview on every completion; one per parking scene.
#pragma once

#include <memory>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/review/ReviewService.h"

namespace gb {

class Review_Manager : public Component {
 public:
  static constexpr int kReviewLevel = 2;
  static inline Ref<Review_Manager> instance;

  void Awake() override;

  void showInAppReview();
  void InappReview();

  /// Whether a review flow of the game is under way (asked for, or its sheet up), so that
  /// nothing else opens over the rating sheet. A flow whose service has gone counts as over.
  static bool ReviewOpen();
  /// Keeps `step` (a request, then its launch) as the flow under way.
  static void TrackFlow(const std::shared_ptr<ReviewTask>& step) { openStep_ = step; }

  /// The running parking level (the controller's "CurrentLevel"), 0 outside a parking level.
  static int CurrentParkingLevel();

  static void Bind(ClassBinder<Review_Manager>& b) {
    b.op("showInAppReview", &Review_Manager::showInAppReview);
    b.op("InappReview", &Review_Manager::InappReview);
  }

 private:
  static inline std::weak_ptr<ReviewTask> openStep_;
};

}  // namespace gb
