/*
 * Passes animation moments on to the intro, the tutorial and the race. Each target is looked up at
 * the moment of the call and skipped when null, so a scene may lack it.
 */
#include "racing/RaceCountDown.h"

#include "racing/GameHandler.h"
#include "racing/RacingModeTutorial.h"
#include "racing/TimeLineManager.h"

namespace gb {

void RaceCountDown::Timeline() {
  if (TimeLineManager* intro = TimeLineManager::Instance.get()) intro->EndTimeLine();
  if (RacingModeTutorial* tutorial = RacingModeTutorial::Instance.get()) tutorial->PlayTutorial();
}

void RaceCountDown::Tyre() {
  if (TimeLineManager* intro = TimeLineManager::Instance.get()) intro->DisableTyreAnimation();
}

void RaceCountDown::FinishCountDown() {
  if (GameHandler* race = GameHandler::Instance()) race->StartGame();
}

}  // namespace gb
