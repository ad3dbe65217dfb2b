// Connects the vehicles to the mode controllers: every vehicle stands frozen while each mode's
// controller is absent or paused, and the driving camera's hood view shows the running mode's
// dashboard. Installed once by the application, before any scene opens.
#pragma once

namespace gb {

void InstallModeHooks();

}  // namespace gb
