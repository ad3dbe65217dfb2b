// The loaders under fuzzing, one entry each in the shape coverage-guided fuzzers use: given the
// bytes of a data file, load it as the game would. A loader may refuse the file with its own
// data error (that is the loader working); any other exception, a crash or a sanitizer report is
// a finding.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gb::fuzz {

struct Target {
  const char* name;
  /// Loads `input`: true when the loader took it, false when it refused it. Throws only for a
  /// finding.
  bool (*run)(std::string_view input);
  /// Inputs made in code rather than committed: too large for the corpus folder.
  std::vector<std::string> (*generated)();
};

/// Set once before any target runs: the shipped data folder, copied for the scene target.
void SetGameData(const std::filesystem::path& dataDir);
/// Removes the scratch folder the targets wrote into.
void CleanUp();

const std::vector<Target>& Targets();

}  // namespace gb::fuzz
