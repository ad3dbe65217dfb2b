// Asks the store for its in-app rating sheet after parking level 2. The parking completion calls
// showInAppReview on every completion; one per parking scene.
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class Review_Manager : public Component {
 public:
  static constexpr int kReviewLevel = 2;
  static inline Ref<Review_Manager> instance;

  void Awake() override;

  void showInAppReview();
  void InappReview();

  /// The running parking level (the controller's "CurrentLevel"), 0 outside a parking level.
  static int CurrentParkingLevel();

  static void Bind(ClassBinder<Review_Manager>& b) {
    b.op("showInAppReview", &Review_Manager::showInAppReview);
    b.op("InappReview", &Review_Manager::InappReview);
  }
};

}  // namespace gb
