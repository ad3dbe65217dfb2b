#include "services/Review_Manager.h"

#include "parking/GameManager.h"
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
  GameManager* controller = GameManager::Instance();
  if (!controller || !controller->classInfo()) return 0;
  // Read through the controller's bound field, the same one scene data and scripts use.
  const FieldBinding* field = controller->classInfo()->FindField("CurrentLevel");
  if (!field) return 0;
  Value level = field->get(controller, std::nullopt);
  return std::holds_alternative<int>(level) ? std::get<int>(level) : 0;
}

void Review_Manager::showInAppReview() {
  if (CurrentParkingLevel() == kReviewLevel) InappReview();
}

void Review_Manager::InappReview() {
  auto* service = engine().services().Find<ReviewService>();
  if (!service) return;
  std::shared_ptr<ReviewClient> client = service->CreateClient();
  // The callback holds the client, not this component: the flow may finish after the scene.
  client->RequestReviewFlow()->OnComplete([client](const ReviewTask& request) {
    if (request.Error() != ReviewTask::kNoError) return;  // the store said no: nothing to tell
    client->LaunchReviewFlow(request.Result());
  });
}

}  // namespace gb
