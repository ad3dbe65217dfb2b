#include "offroad/OffroadComponents.h"

#include "core/GameRegistry.h"
#include "core/PrefKeys.h"
#include "offroad/Game_Manager.h"

namespace gb {

void RegisterOffroadComponents(GameRegistry& game) {
  game.classes.Add<Game_Manager>("Game_Manager");
  game.modes.Add(keys::kModeOffRoad, []() -> ModeController* { return Game_Manager::Instance(); });
}

}  // namespace gb
