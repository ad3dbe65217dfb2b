// Runs the game in a window: SDL2 with an OpenGL 3.3 core context, the engine's frame loop at
// real frame time, the 3D view and the UI drawn every frame, mouse, keyboard and gamepad fed
// to the UI and to Input.
#pragma once

#include <filesystem>
#include <string>

#include "app/CommandLine.h"

namespace gb {

class Engine;

/// Returns the exit code: 0 on a normal quit, 1 when the window or the game could not run.
int RunWindowed(const AppOptions& options);

/// Draws the running game's current state (3D view and UI, without advancing it) into a hidden
/// window of `width` x `height` and saves it as a PNG; works without a display through SDL's
/// offscreen driver. Returns an error text, empty on success. For the scenario `screenshot`.
std::string SaveGameScreenshot(Engine& engine, const std::filesystem::path& file, int width = 1280,
                               int height = 720);

}  // namespace gb
