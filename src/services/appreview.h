// The in-app review flow as a timed sequence, for a control bound in scene data: after parking
// level 2 it asks the store for its rating sheet and waits for each step.
#pragma once

#include <memory>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/review/ReviewService.h"

namespace gb {

class appreview : public Component {
 public:
  static inline Ref<appreview> instance;

  /// The review client of the last flow.
  std::shared_ptr<ReviewClient> _reviewManager;

  appreview() = default;
  appreview(const appreview& other) : Component(other) {}

  void Awake() override;
  void ShowTheReview();
  Routine StartTheReview();

  static void Bind(ClassBinder<appreview>& b) {
    b.op("ShowTheReview", &appreview::ShowTheReview);
    b.op("StartTheReview", &appreview::StartTheReview);
  }
};

}  // namespace gb
