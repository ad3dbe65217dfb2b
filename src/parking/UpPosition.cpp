/*
 * Swaps which marker of a pair is visible when the player's collider leaves the volume.
 */
#include "parking/UpPosition.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace gb {

// `shown` and `hidden` must be 0 or 1, as only a size of two is checked.
void SwitchMarkers(std::vector<Ref<GameObject>>& pair, size_t shown, size_t hidden, Collider& other) {
  if (!other.gameObject().CompareTag("Player") || pair.size() < 2) return;
  if (pair[shown]) pair[shown]->SetActive(true);
  if (pair[hidden]) pair[hidden]->SetActive(false);
}

void UpPosition::OnTriggerExit(Collider& other) { SwitchMarkers(PosShow, 0, 1, other); }

}  // namespace gb
