/*
 * Runs the bound calls in list order on each entry by a collider whose object has the tag.
 */
#include "parking/Trigger.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace gb {

void Trigger::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag(TagToCheck)) return;
  for (const BoundCall& call : EventAction) call.Invoke();
}

}  // namespace gb
