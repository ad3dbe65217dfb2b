#include "offroad/CompleteOffroad.h"

#include "core/ModeControllers.h"
#include "core/PrefKeys.h"
#include "offroad/Game_Manager.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PlayerPrefs.h"

namespace gb {

void CompleteOffroad::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  // The vehicle's colliders can all arrive in one physics step, whose events are already on
  // their way when the first one closes the gate: only the first counts.
  auto* box = gameObject().GetComponent<BoxCollider>();
  if (box && !box->enabled()) return;
  StartCoroutine(FinishSequence());
  if (box) box->setEnabled(false);
  if (GameObject* audio = scene().Find("All Audio Sources")) audio->SetActive(false);
}

ModeController* CompleteOffroad::NamedMode() {
  const ModeControllers* modes = engine().services().Find<ModeControllers>();
  if (!modes) return nullptr;
  const std::string mode = engine().prefs().GetString(keys::Mode);
  if (mode == keys::kModeParking || mode == keys::kModeOffRoad)
    if (ModeController* named = modes->Find(mode)) return named;
  // A scene opened without the stored mode naming it (straight from the command line, a damaged
  // store): the level the scene runs is the one the player finished.
  return modes->Running();
}

Routine CompleteOffroad::FinishSequence() {
  co_await WaitForSecondsRealtime{kCueDelaySeconds};
  Game_Manager::PlayVoice(kFinishCue);
  co_await WaitForSecondsRealtime{kCompleteDelaySeconds};
  if (ModeController* mode = NamedMode()) mode->Complete();
}

}  // namespace gb
