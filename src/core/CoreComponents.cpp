/*
 * Makes the core components available by name and adds the "drive solution" scenario command. The
 * command fetches the running level's recorded path and hands it to a CourseSolution on the driven
 * vehicle, which then follows it in its own fixed updates.
 */
#include "core/CoreComponents.h"

#include "core/ChangeQualitySetting.h"
#include "core/CourseSolution.h"
#include "core/DestroyVehicle.h"
#include "core/GameRegistry.h"
#include "core/Load.h"
#include "core/ModeControllers.h"
#include "core/SplashManager.h"
#include "platform/engine/Engine.h"

namespace gb {
namespace {

/// drive solution: the running level's recorded solution takes the wheel.
void DriveSolution(Engine& engine, const std::vector<std::string>& words) {
  if (words.size() != 2 || words[1] != "solution") throw ScenarioError("usage: drive solution");
  const ModeControllers* modes = engine.services().Find<ModeControllers>();
  ModeController* level = modes ? modes->Running() : nullptr;
  std::vector<SolutionPoint> path;
  try {
    if (level) path = level->RecordedSolution();
  } catch (const std::runtime_error& e) {
    // Rethrown as ScenarioError, the type the command's other failures use.
    throw ScenarioError(e.what());
  }
  // Also catches a missing level, which leaves path empty, so level is not null below.
  if (path.empty())
    throw ScenarioError(
        "drive solution needs a parking or offroad level: launch 2 with \"Mode1Level\" or 3 with "
        "\"Mode2Level\" set");
  GameObject* vehicle = level->DrivenVehicle();
  if (!vehicle) throw ScenarioError("the level has no driven vehicle");
  auto* solution = vehicle->GetComponent<CourseSolution>();
  // An existing component is reused, so repeating the command does not add a second driver.
  if (!solution) solution = &vehicle->AddComponent<CourseSolution>();
  solution->path = std::move(path);
  // Sends a reused component back to the first point.
  solution->target = 0;
  solution->finished = false;
}

}  // namespace

void RegisterCoreComponents(GameRegistry& game) {
  game.classes.Add<SplashManager>("SplashManager");
  game.classes.Add<Load>("Load");
  game.classes.Add<ChangeQualitySetting>("ChangeQualitySetting");
  game.classes.Add<DestroyVehicle>("DestroyVehicle");
  game.classes.Add<CourseSolution>("CourseSolution");
  game.scenario.Add("drive", "drive solution", DriveSolution);
}

}  // namespace gb
