// Runs the game without a window: a fixed frame time, as fast as it can, or paced to real time
// when a player watches the console.
#pragma once

#include "app/CommandLine.h"

namespace gb {

/// Runs until --frames/--seconds are used up, the game quits, or Ctrl-C; returns the exit code.
int RunHeadless(const AppOptions& options, bool pacedToRealTime);

}  // namespace gb
