// What the race adds to the scenario language (docs/scenarios.md): the shift command, and the
// opponent and verdict expressions of expect and until.
#pragma once

namespace gb {

class ScenarioCommands;

void AddRaceScenarioCommands(ScenarioCommands& scenario);

}  // namespace gb
