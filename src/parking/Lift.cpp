/*
 * Holds the driven vehicle kinematic under the lift while the PropAnimator plays; a built course
 * calls ActiveVehicle when that animation finishes.
 */
#include "parking/Lift.h"

#include "parking/GameManager.h"

namespace gb {

void Lift::OnTriggerEnter(Collider&) {
  if (GameManager* gm = GameManager::Instance())
    if (GameObject* vehicle = gm->DrivenVehicle()) {
      // Physics must let go of the body before the lift carries it.
      if (auto* body = vehicle->GetComponent<Rigidbody>()) body->isKinematic = true;
      vehicle->transform().SetParent(&transform(), true);
    }
  started = true;
  if (auto* animator = gameObject().GetComponent<PropAnimator>()) animator->SetTrigger(kTrigger);
}

void Lift::ActiveVehicle() {
  if (GameManager* gm = GameManager::Instance())
    if (GameObject* vehicle = gm->DrivenVehicle())
      if (auto* body = vehicle->GetComponent<Rigidbody>()) body->isKinematic = false;
}

}  // namespace gb
