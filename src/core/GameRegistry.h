// What each game folder adds to the game as it is assembled: its component classes for scene
// data and scripts, its scenario commands and, for a mode, its controller. The application calls
// every folder's registration; no folder registers another's.
#pragma once

#include "core/ModeControllers.h"
#include "core/ScenarioCommands.h"
#include "platform/engine/Bindings.h"

namespace gb {

struct GameRegistry {
  BindingRegistry& classes;
  ModeControllers& modes;
  ScenarioCommands& scenario;
};

}  // namespace gb
