/*
 * Swaps the renderer's colour while the player is inside, with temp carrying the replaced colour
 * from entry to exit.
 */
#include "parking/TransparentContainer.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace gb {

void TransparentContainer::OnTriggerEnter(Collider& other) {
  if (!TransContainer || !other.gameObject().CompareTag("Player")) return;
  // Must be read before the next line overwrites it.
  temp = TransContainer->color;
  TransContainer->color = Trans_Material;
}

void TransparentContainer::OnTriggerExit(Collider& other) {
  if (!TransContainer || !other.gameObject().CompareTag("Player")) return;
  TransContainer->color = temp;
}

}  // namespace gb
