/*
 * Runs the store's review flow in two chained steps, a request and then its launch;
 * showInAppReview adds the level test in front, while InappReview starts the flow at any level.
 * Both steps go to TrackFlow, whose static weak pointer lets ReviewOpen answer without an
 * instance. While one instance holds the static reference, a later one destroys its own object.
 */
#include "services/Review_Manager.h"

#include "core/ModeControllers.h"
#include "core/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/review/ReviewService.h"

namespace gb {

void Review_Manager::Awake() {
  if (instance && instance.get() != this) {
    engine().Destroy(gameObject());
    return;
  }
  instance = this;
}

int Review_Manager::CurrentParkingLevel() {
  // Static callers may ask before an engine exists. A missing controller service or parking
  // controller gives 0 too, which never equals kReviewLevel.
  if (!Engine::HasCurrent()) return 0;
  const ModeControllers* modes = Engine::Current().services().Find<ModeControllers>();
  ModeController* parking = modes ? modes->Find(keys::kModeParking) : nullptr;
  return parking ? parking->Level() : 0;
}

bool Review_Manager::ReviewOpen() {
  std::shared_ptr<ReviewTask> step = openStep_.lock();
  return step && !step->IsDone();
}

void Review_Manager::showInAppReview() {
  if (CurrentParkingLevel() == kReviewLevel) InappReview();
}

void Review_Manager::InappReview() {
  auto* service = engine().services().Find<ReviewService>();
  if (!service) return;
  std::shared_ptr<ReviewClient> client = service->CreateClient();
  // The callback holds the client, not this component: the flow may finish after the scene.
  std::shared_ptr<ReviewTask> request = client->RequestReviewFlow();
  // Tracked before OnComplete is attached: should the callback run at once, it tracks the launch,
  // and tracking the request afterwards would overwrite that.
  TrackFlow(request);
  request->OnComplete([client](const ReviewTask& done) {
    if (done.Error() != ReviewTask::kNoError) return;  // the store said no: nothing to tell
    TrackFlow(client->LaunchReviewFlow(done.Result()));
  });
}

}  // namespace gb
