// The game's own data folder (the repository's data/), and run options pointing at it, for
// tests that run the shipped scenes, courses and vehicles.
#pragma once

#include <filesystem>

#include "app/CommandLine.h"

namespace gb::test {

/// The repository's data/ folder.
std::filesystem::path GameDataDir();

/// Default run options with the game data taken from GameDataDir().
AppOptions GameDataOptions();

}  // namespace gb::test
