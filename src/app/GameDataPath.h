// Where the game's data (scenes, levels, sounds, vehicles) lives: beside the executable in an
// installed or relocated copy, the source folder's data in a build tree, or --game-data.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gb {

struct GameDataLookup {
  std::filesystem::path folder;  ///< empty when none was found
  std::string error;             ///< names every place looked in when none was found
};

/// The folders an executable at `executable` looks in, best first: `../share/gearbay` (the
/// install layout, wherever the prefix is) and the `gearbay-data` link the build writes next
/// to the executable or one folder up (the build tree and its tests).
std::vector<std::filesystem::path> GameDataCandidates(const std::filesystem::path& executable);

/// An explicit `--game-data` folder wins; otherwise the first candidate that holds the data.
GameDataLookup FindGameData(const std::optional<std::filesystem::path>& flag,
                            const std::filesystem::path& executable);

/// The running executable's own path (/proc/self/exe), or empty where it cannot be read.
std::filesystem::path RunningExecutable();

}  // namespace gb
