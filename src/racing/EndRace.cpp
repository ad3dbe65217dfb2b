/*
 * Latches on the first tagged collider: OnTriggerEnter raises count after Finish has passed the
 * outcome to the race handler, and any count other than zero makes later entries return at once.
 */
#include "racing/EndRace.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "racing/GameHandler.h"

namespace gb {

void EndRace::OnTriggerEnter(Collider& other) {
  if (count != 0) return;
  if (other.gameObject().CompareTag("Player"))
    Finish(true);
  else if (other.gameObject().CompareTag("AI"))
    Finish(false);
  else
    return;  // the trigger stays armed
  ++count;
}

void EndRace::Finish(bool playerWin) {
  GameHandler* race = GameHandler::Instance();
  if (!race) return;
  if (playerWin)
    race->WinResult();
  else
    race->FailedResult();
}

}  // namespace gb
