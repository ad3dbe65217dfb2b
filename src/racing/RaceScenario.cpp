/*
 * Lets a scenario script press the gear-up button and read the opponent's state and the verdict
 * counts of the running race. Every command reaches the race through Race, which throws when there
 * is none. ScenarioError marks a wrong script or setup, ScenarioFailure a game that did not behave
 * as expected.
 */
#include "racing/RaceScenario.h"

#include "core/ScenarioCommands.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "racing/GameHandler.h"

namespace gb {
namespace {

// `what` opens the error text, so the message names the command that needed the race.
GameHandler& Race(const std::string& what) {
  GameHandler* race = GameHandler::Instance();
  if (!race) throw ScenarioError(what + " needs a race: launch 4");
  return *race;
}

/// shift: presses the race HUD's gear-up button through the event system, as a tap.
void Shift(Engine& engine, const std::vector<std::string>& words) {
  if (words.size() != 1) throw ScenarioError("usage: shift");
  GameObject* button = Race("shift").gearUp.get();
  // A hidden button is the game's fault, not the script's: it fails as a check does.
  if (!button || !button->activeInHierarchy())
    throw ScenarioFailure("shift: the gear-up button is hidden");
  Button* press = button->GetComponent<Button>();
  EventSystem* events = engine.FindObjectOfType<EventSystem>();
  if (!press || !events)
    throw ScenarioFailure(
        "shift: the gear-up button cannot be pressed (no button or no event system)");
  // Press returns the reason a press was refused, and an empty string when it went through.
  if (std::string why = events->Press(*press); !why.empty()) throw ScenarioFailure("shift: " + why);
}

/// opponent speed|gear|maxspeed
Value Opponent(Engine&, const std::vector<std::string>& words) {
  if (words.size() != 2) throw ScenarioError("usage: opponent speed|gear|maxspeed");
  // The race and the opponent are looked up before the word is checked, so a misspelled word
  // without a race reports the missing race.
  GameObject* rival = Race("opponent " + words[1]).OpponentObject();
  VehicleController* car = rival ? rival->GetComponent<VehicleController>() : nullptr;
  if (!car) throw ScenarioError("the race has no opponent");
  // The body's velocity is turned from m/s into km/h, so 10 m/s reads 36; without a rigid body the
  // controller's own speed field is used.
  if (words[1] == "speed")
    return car->rigid() ? car->rigid()->velocity().magnitude() * 3.6f : car->speed;
  if (words[1] == "gear") return car->currentGear;
  if (words[1] == "maxspeed") return car->maxSpeed;
  throw ScenarioError("opponent takes speed, gear or maxspeed, got '" + words[1] + "'");
}

/// race verdicts perfect|early|late
Value Verdicts(Engine&, const std::vector<std::string>& words) {
  // The command name itself counts as words[0], so the verdict kind is words[2].
  if (words.size() != 3 || words[1] != "verdicts")
    throw ScenarioError("usage: race verdicts perfect|early|late");
  GameHandler& race = Race("race verdicts");
  if (words[2] == "perfect") return race.perfectShifts;
  if (words[2] == "early") return race.earlyShifts;
  if (words[2] == "late") return race.lateShifts;
  throw ScenarioError("race verdicts takes perfect, early or late, got '" + words[2] + "'");
}

}  // namespace

void AddRaceScenarioCommands(ScenarioCommands& scenario) {
  scenario.Add("shift", "shift", Shift);
  scenario.AddValue("opponent", Opponent);
  scenario.AddValue("race", Verdicts);
}

}  // namespace gb
