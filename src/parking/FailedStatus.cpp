/*
 * Counts collisions between moving bodies and a course's obstacles, and turns what is left of the
 * shared counter into a star rating. A counted hit starts the warning coroutine, lowers the
 * counter, refreshes the HUD and, once the counter is negative, fails the level through
 * GameManager. The counter is static, while the memory of the last hit belongs to one obstacle.
 */
#include "parking/FailedStatus.h"

#include <string>

#include "parking/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace gb {

void FailedStatus::Start() {
  // The static counter outlives the scene, so it is refilled here. Obstacles starting together
  // just write the same 3 again.
  i = kHitsForgiven;
  if (GameManager* gm = GameManager::Instance(); gm && gm->Hit_Count)
    gm->Hit_Count->text = std::to_string(i);
}

void FailedStatus::OnCollisionEnter(Collision& collision) {
  // Only a moving body that is not itself an obstacle costs a hit: a cone knocked loose rests
  // on the ground and may roll into another cone, and neither is the player's doing.
  if (!collision.rigidbody ||
      (collision.gameObject && collision.gameObject->GetComponent<FailedStatus>()))
    return;
  double now = time().time();
  // Ignored contacts leave lastHitTime_ alone, so the three seconds run from the last counted hit:
  // a body still pushing at 3.0 s costs another one.
  if (collision.rigidbody == lastHitBody_ && now - lastHitTime_ < kWarningSeconds) return;
  lastHitBody_ = collision.rigidbody;
  lastHitTime_ = now;
  StartCoroutine(SHowHitSignHurdle());
  --i;
  GameManager* gm = GameManager::Instance();
  if (gm && gm->Hit_Count) gm->Hit_Count->text = std::to_string(i);
  // Zero still plays on: with 3 forgiven hits, the fourth takes the counter to -1 and fails the
  // level.
  if (i < 0 && gm) gm->Failed();
}

Routine FailedStatus::SHowHitSignHurdle() {
  GameManager* gm = GameManager::Instance();
  Ref<GameObject> sign;
  Ref<GameObject> crash;
  if (gm) {
    crash = gm->CrashImage;
    if (gm->HitWarningSignTemplate) {
      Vector3 at = transform().position() + Vector3{0, HitWarningYPos, 0};
      GameObject& copy = scene().Instantiate(*gm->HitWarningSignTemplate);
      copy.transform().setPosition(at);
      copy.transform().setRotation(Quaternion::identity());
      copy.SetActive(true);
      sign = &copy;
    }
  }
  if (crash) crash->SetActive(true);
  co_await WaitForSeconds{kWarningSeconds};
  if (crash) crash->SetActive(false);
  // The sign is looked up again after the wait, as it may have gone in the meantime.
  if (GameObject* s = sign.get()) scene().Destroy(*s);
}

// An untouched counter of 3 gives three stars, 2 gives two, 1 or 0 gives one, and a negative one
// none.
void FailedStatus::Stars() {
  if (i >= 3)
    StartCoroutine(Stars3());
  else if (i == 2)
    StartCoroutine(Stars2());
  else if (i >= 0)
    StartCoroutine(Stars1());
}

void FailedStatus::ShowStar(int index) {
  GameManager* gm = GameManager::Instance();
  if (!gm || index >= static_cast<int>(gm->YellowStars.size())) return;
  if (auto& star = gm->YellowStars[static_cast<size_t>(index)]) star->SetActive(true);
  gm->PlayVoice(GameManager::kStarCue);
}

// The waits add up: the stars appear about 0.2, 0.6 and 1.2 seconds after the start.
Routine FailedStatus::Stars3() {
  co_await WaitForSecondsRealtime{0.2};
  ShowStar(0);
  co_await WaitForSecondsRealtime{0.4};
  ShowStar(1);
  co_await WaitForSecondsRealtime{0.6};
  ShowStar(2);
}

Routine FailedStatus::Stars2() {
  co_await WaitForSecondsRealtime{0.2};
  ShowStar(0);
  co_await WaitForSecondsRealtime{0.4};
  ShowStar(1);
}

Routine FailedStatus::Stars1() {
  co_await WaitForSecondsRealtime{0.2};
  ShowStar(0);
}

void hitWarningLookAt::Update() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->CameraControl) return;
  Vector3 eye = gm->CameraControl->transform().position();
  // With the eye practically at the sign there is no direction to look in, so the old rotation
  // stays.
  if (Vector3::Distance(eye, transform().position()) > 1e-3f) transform().LookAt(eye);
}

}  // namespace gb
