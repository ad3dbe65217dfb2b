/*
 * Runs two lessons that hold the race in different ways: PlayTutorial and PlayRace set and clear
 * the race's isPause, while GearTutorial and EnableRace stop and restart engine time. Only
 * EnableRace stores the key that Taught reads, so leaving before the gear lesson ends brings both
 * lessons back.
 */
#include "racing/RacingModeTutorial.h"

#include "core/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleRegistry.h"
#include "racing/GameHandler.h"

namespace gb {

bool RacingModeTutorial::Taught() const { return engine().prefs().HasKey(keys::RacingTutorial); }

void RacingModeTutorial::ShowPanel(size_t slot, bool shown) {
  if (slot < tutorialPanels.size() && tutorialPanels[slot]) tutorialPanels[slot]->SetActive(shown);
}

void RacingModeTutorial::Start() {
  if (!Taught()) return;
  for (auto& panel : tutorialPanels)
    if (panel) panel->SetActive(false);
}

void RacingModeTutorial::OnDestroy() {
  // A newer instance may already have taken the slot in Awake, and it must not be cleared.
  if (Instance == this) Instance = nullptr;
}

void RacingModeTutorial::PlayTutorial() {
  if (Taught()) return;
  ShowPanel(0, true);
  if (gasBtn) gasBtn->transform().SetAsLastSibling();
  if (GameHandler* race = GameHandler::Instance()) race->isPause = true;
}

void RacingModeTutorial::PlayRace() {
  if (countDown) countDown->SetActive(true);
  ShowPanel(0, false);
  if (GameHandler* race = GameHandler::Instance()) race->isPause = false;
}

void RacingModeTutorial::GearTutorial() {
  if (countDown && countDown->activeInHierarchy()) return;  // the race has not started
  engine().time().setTimeScale(0);
  ShowPanel(1, true);
  if (gearBtn) gearBtn->transform().SetAsLastSibling();
}

void RacingModeTutorial::EnableRace() {
  VehicleController* car = VehicleRegistry::activePlayerVehicle();
  // While the car is in gear 0 time stays stopped; any other gear ends the lesson and stores it.
  if (Taught() || !car || car->currentGear == 0) return;
  engine().time().setTimeScale(1);
  ShowPanel(1, false);
  engine().prefs().SetInt(keys::RacingTutorial, 1);
}

}  // namespace gb
