/*
 * Swaps which marker of a pair is active.
 */
#include "parking/MarkerSwitch.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace gb {

// shown must be 0 or 1, since 1 - shown picks the other.
void SwitchMarkers(std::vector<Ref<GameObject>>& pair, size_t shown, Collider& other) {
  if (!other.gameObject().CompareTag("Player") || pair.size() < 2) return;
  if (pair[shown]) pair[shown]->SetActive(true);
  if (pair[1 - shown]) pair[1 - shown]->SetActive(false);
}

}  // namespace gb
