/*
 * Finds the data folder by testing candidates for the expected scene files, and returns either a
 * path or an error text ready to show.
 */
#include "app/GameDataPath.h"

#include <system_error>
#include <vector>

namespace gb {
namespace {

// A folder counts as the game's data when it holds the scene files every run starts from.
bool HoldsGameData(const std::filesystem::path& folder) {
  std::error_code ec;
  // The error_code overloads make a missing or unreadable path count as false instead of throwing.
  return std::filesystem::is_directory(folder / "scenes", ec) &&
         std::filesystem::is_regular_file(folder / "vehicles.json", ec);
}

}  // namespace

std::vector<std::filesystem::path> GameDataCandidates(const std::filesystem::path& executable) {
  if (executable.empty()) return {};
  std::filesystem::path dir = executable.parent_path();
  // For /usr/bin/gearbay these are /usr/share/gearbay, /usr/bin/gearbay-data and
  // /usr/gearbay-data, tried in that order.
  return {(dir / ".." / "share" / "gearbay").lexically_normal(), dir / "gearbay-data",
          (dir / ".." / "gearbay-data").lexically_normal()};
}

GameDataLookup FindGameData(const std::optional<std::filesystem::path>& flag,
                            const std::filesystem::path& executable) {
  if (flag) {
    // A given flag is final: a wrong folder is reported, never replaced by a candidate.
    if (HoldsGameData(*flag)) return {*flag, {}};
    return {{},
            "--game-data " + flag->string() +
                " does not hold the game's data (expected scenes/ and vehicles.json in it)"};
  }
  std::string looked;
  for (const std::filesystem::path& candidate : GameDataCandidates(executable)) {
    if (HoldsGameData(candidate)) return {candidate, {}};
    looked += (looked.empty() ? "" : ", ") + candidate.string();
  }
  if (looked.empty()) looked = "nowhere: the executable's own path is unknown";
  return {{},
          "cannot find the game's data (scenes/ and vehicles.json); looked in " + looked +
              "; pass --game-data DIR"};
}

std::filesystem::path RunningExecutable() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  // An unreadable link gives an empty path, which yields no candidates and so the "nowhere"
  // message.
  return ec ? std::filesystem::path() : self;
}

}  // namespace gb
