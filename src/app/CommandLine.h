// The command line of the gearbay executable: every flag, its help text and its parsing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/Device.h"

namespace gb {

struct AppOptions {
  bool headless = false;
  std::optional<std::filesystem::path> script;
  double frameDt = 1.0 / 60.0;
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  std::optional<std::filesystem::path> dataDir;  ///< where the progress store lives
  std::filesystem::path gameDataDir;             ///< the game's scene data
  DeviceSettings device;
  uint64_t seed = 1;
  bool showHelp = false;
  bool showVersion = false;
};

struct ParsedCommandLine {
  AppOptions options;
  std::string error;  ///< empty when the command line was understood
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace gb
