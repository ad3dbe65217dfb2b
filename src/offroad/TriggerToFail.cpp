/*
 * Turns a collider's entry into a failed level after three checks: its tag, the stored mode and a
 * present Game_Manager.
 */
#include "offroad/TriggerToFail.h"

#include "core/PrefKeys.h"
#include "offroad/Game_Manager.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PlayerPrefs.h"

namespace gb {

void TriggerToFail::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  // Read afresh on entry, so a changed mode counts at once.
  if (engine().prefs().GetString(keys::Mode) != keys::kModeOffRoad) return;
  if (Game_Manager* level = Game_Manager::Instance()) level->Failed();
}

}  // namespace gb
