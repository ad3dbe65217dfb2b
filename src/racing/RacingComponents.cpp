#include "racing/RacingComponents.h"

#include "core/GameRegistry.h"
#include "core/PrefKeys.h"
#include "racing/GameHandler.h"

namespace gb {

void RegisterRacingComponents(GameRegistry& game) {
  game.classes.Add<GameHandler>("GameHandler");
  game.modes.Add(keys::kModeRacing, []() -> ModeController* { return GameHandler::Instance(); });
}

}  // namespace gb
