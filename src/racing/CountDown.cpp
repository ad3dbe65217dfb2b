#include "racing/CountDown.h"

#include "platform/engine/Engine.h"
#include "racing/GameHandler.h"
#include "racing/RaceRules.h"

namespace gb {

void CountDown::Start() {
  startTime = static_cast<float>(time().time());
  if (TimerText) TimerText->text = RaceClockText(0);
}

void CountDown::Update() {
  GameHandler* race = GameHandler::Instance();
  if (!race || !race->isGameStart || !TimerText) return;
  // Counted from the start signal, whenever this clock itself came to life.
  startTime = static_cast<float>(race->raceStartTime);
  TimerText->text = RaceClockText(time().time() - race->raceStartTime);
}

}  // namespace gb
