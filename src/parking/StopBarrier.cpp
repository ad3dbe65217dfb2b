/*
 * Passes the player's contacts with the volume on to the arm's animator; other tags, or an unset
 * animator, do nothing.
 */
#include "parking/StopBarrier.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace gb {

void StopBarrier::OnTriggerStay(Collider& other) {
  if (animator && other.gameObject().CompareTag("Player")) animator->Play("Stop");
}

void StopBarrier::OnTriggerExit(Collider& other) {
  if (animator && other.gameObject().CompareTag("Player")) animator->Play("Back");
}

void StopBarrier::EnableAnimator() {
  if (animator) animator->setEnabled(false);
}

}  // namespace gb
