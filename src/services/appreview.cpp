/*
 * Runs the review flow as a coroutine that requests, waits, launches and waits again, ending early
 * without a service or on a request error. The level test and the flow tracking are those of
 * Review_Manager, so its ReviewOpen also covers a flow started here.
 */
#include "services/appreview.h"

#include "platform/engine/Engine.h"
#include "services/Review_Manager.h"

namespace gb {

void appreview::Awake() {
  if (instance && instance.get() != this) {
    engine().Destroy(gameObject());
    return;
  }
  instance = this;
}

void appreview::ShowTheReview() {
  if (Review_Manager::CurrentParkingLevel() == Review_Manager::kReviewLevel)
    StartCoroutine(StartTheReview());
}

Routine appreview::StartTheReview() {
  auto* service = engine().services().Find<ReviewService>();
  if (!service) co_return;
  _reviewManager = service->CreateClient();
  std::shared_ptr<ReviewTask> request = _reviewManager->RequestReviewFlow();
  Review_Manager::TrackFlow(request);
  // Raw pointers into the locals: GCC 12 destroys captured shared_ptrs of an awaited temporary
  // twice.
  co_await WaitUntil{[task = request.get()] { return task->IsDone(); }};
  if (request->Error() != ReviewTask::kNoError) co_return;
  std::shared_ptr<ReviewTask> launch = _reviewManager->LaunchReviewFlow(request->Result());
  Review_Manager::TrackFlow(launch);
  // The local pointer lives in the coroutine, so this wait also keeps the task alive for
  // TrackFlow, which holds it only weakly.
  co_await WaitUntil{[task = launch.get()] { return task->IsDone(); }};
}

}  // namespace gb
