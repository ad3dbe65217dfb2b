/*
 * Makes the offroad components creatable by name and offers the offroad controller as a game mode.
 */
#include "offroad/OffroadComponents.h"

#include "core/GameRegistry.h"
#include "core/PrefKeys.h"
#include "offroad/CompleteOffroad.h"
#include "offroad/FailedWater.h"
#include "offroad/Game_Manager.h"
#include "offroad/TriggerToFail.h"
#include "offroad/WheelSpray.h"

namespace gb {

void RegisterOffroadComponents(GameRegistry& game) {
  game.classes.Add<Game_Manager>("Game_Manager");
  game.classes.Add<CompleteOffroad>("CompleteOffroad");
  game.classes.Add<FailedWater>("FailedWater");
  game.classes.Add<TriggerToFail>("TriggerToFail");
  game.classes.Add<WheelSpray>("WheelSpray");
  // The controller is looked up at each call, so registration can run before an offroad scene
  // exists.
  game.modes.Add(keys::kModeOffRoad, []() -> ModeController* { return Game_Manager::Instance(); });
}

}  // namespace gb
