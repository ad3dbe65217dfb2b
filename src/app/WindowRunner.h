// Runs the game in a window: SDL2 with an OpenGL 3.3 core context, the engine's frame loop at
// real frame time, the 3D view and the UI drawn every frame, mouse, keyboard and gamepad fed
// to the UI and to Input.
#pragma once

#include "app/CommandLine.h"

namespace gb {

/// Returns the exit code: 0 on a normal quit, 1 when the window or the game could not run.
int RunWindowed(const AppOptions& options);

}  // namespace gb
