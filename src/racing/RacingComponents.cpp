/*
 * Ties the racing classes, the race's scenario commands and the racing mode's controller to the
 * game's registry, so that they can be found by name or key.
 */
#include "racing/RacingComponents.h"

#include "core/GameRegistry.h"
#include "core/PrefKeys.h"
#include "racing/CountDown.h"
#include "racing/EndRace.h"
#include "racing/GameHandler.h"
#include "racing/RaceCountDown.h"
#include "racing/RaceScenario.h"
#include "racing/RacingModeTutorial.h"
#include "racing/TimeLineManager.h"

namespace gb {

void RegisterRacingComponents(GameRegistry& game) {
  game.classes.Add<GameHandler>("GameHandler");
  game.classes.Add<EndRace>("EndRace");
  game.classes.Add<TimeLineManager>("TimeLineManager");
  game.classes.Add<RaceCountDown>("RaceCountDown");
  game.classes.Add<RacingModeTutorial>("RacingModeTutorial");
  game.classes.Add<CountDown>("CountDown");
  AddRaceScenarioCommands(game.scenario);
  // The lambda looks the instance up at each call, because the GameHandler may change after
  // registration.
  game.modes.Add(keys::kModeRacing, []() -> ModeController* { return GameHandler::Instance(); });
}

}  // namespace gb
