#include "racing/TimeLineManager.h"

#include "core/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/vehicle/VehicleController.h"
#include "racing/GameHandler.h"
#include "services/VoiceDialogs.h"

namespace gb {

void TimeLineManager::Start() {
  Instance = this;
  vehicles.reserve(2);  // the race's two, should the intro's end collect them
}

void TimeLineManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void TimeLineManager::CollectAnimators() {
  GameHandler* race = GameHandler::Instance();
  if (!race || !vehicles.empty()) return;
  for (GameObject* v : {race->PlayerObject(), race->OpponentObject()})
    if (auto* roll = v ? v->GetComponent<Animator>() : nullptr) vehicles.emplace_back(roll);
}

void TimeLineManager::EndTimeLine() {
  if (DriveCanvas) DriveCanvas->SetActive(true);
  if (driveCam) driveCam->gameObject().SetActive(true);
  if (timeLine) timeLine->SetActive(false);
  // The race's vehicles are known by now (the opponent is drawn when the race controller starts).
  CollectAnimators();
  for (auto& roll : vehicles)
    if (roll) roll->setEnabled(false);
  GameHandler* race = GameHandler::Instance();
  if (race && race->playervehicle && driveCam) driveCam->targetVehicle = race->playervehicle.get();
  // The vehicles stand where the intro left them; physics takes them over from rest.
  if (race)
    for (GameObject* v : {race->PlayerObject(), race->OpponentObject()})
      if (auto* body = v ? v->GetComponent<Rigidbody>() : nullptr) {
        body->setVelocity({});
        body->setAngularVelocity({});
      }
  if (VoiceDialogs* voice = VoiceDialogs::Instance.get()) voice->PlayVoiceDialog(kIntroEndCue);
  if (engine().prefs().HasKey(keys::RacingTutorial) && countDown) countDown->SetActive(true);
}

void TimeLineManager::DisableTyreAnimation() {
  for (auto& spin : Tyres)
    if (spin) spin->setEnabled(false);
}

}  // namespace gb
