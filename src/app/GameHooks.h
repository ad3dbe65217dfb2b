// The game's answers to the platform's hooks, all asked of the mode controllers the game knows:
// every vehicle stands frozen while each mode's controller is absent or paused, the driving
// camera's hood view shows the running mode's dashboard, an upshift goes to the running mode,
// the gear lever's cue plays through the scene's voice dialogs, and the driven vehicle is the
// running mode's.
#pragma once

#include "core/ModeControllers.h"
#include "platform/PlatformHooks.h"

namespace gb {

/// Every hook filled; `modes` must outlive the hooks.
PlatformHooks GameHooks(const ModeControllers& modes);

}  // namespace gb
