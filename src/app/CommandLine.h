// The command line of the gearbay executable: every flag, its help text and its parsing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/FramePacer.h"
#include "platform/device/Device.h"

namespace gb {

struct AppOptions {
  bool headless = false;
  bool windowed = false;  ///< --windowed: a window even for a scenario script
  /// A headless run that saves screenshots: effects move as they would in a window.
  bool headlessScreenshots = false;
  std::optional<std::filesystem::path> script;
  double frameDt = 1.0 / 60.0;
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  std::optional<std::filesystem::path> dataDir;       ///< where the progress store lives
  std::optional<std::filesystem::path> gameDataFlag;  ///< --game-data, when given
  std::filesystem::path gameDataDir;  ///< the game's scene data, found once the line is parsed
  DeviceSettings device;
  uint64_t seed = 1;
  int startScene = 0;  ///< --scene: start as if the splash had run, then load this scene
  std::optional<double> adsLatencyMs;  ///< the stand-in ad networks' load latency
  std::optional<double> adsFill;       ///< the stand-in ad networks' fill rate, 0..1
  bool reviewFail = false;             ///< the stand-in review service fails every request
  bool analyticsSummary = false;       ///< print the event counts of analytics.jsonl and exit
  bool freeCamera = false;             ///< the screen's camera flies on the arrow keys
  std::optional<int> quality;          ///< --quality: the rendering level for the whole run
  /// --replace-props: the course file to rewrite, and the kinds swapped in it.
  std::optional<std::filesystem::path> replaceProps;
  std::string placeholderKind, replacementKind;
  bool verbose = false;  ///< debug lines on stderr and in the log file
  bool showHelp = false;
  bool showVersion = false;
  // The window.
  bool fullscreen = false;
  int windowWidth = 1280;
  int windowHeight = 720;
  std::optional<int> windowX, windowY;  ///< where the window opens; centred when absent
  // Which of the window's flags were given; the others come from the player's settings.
  bool displayModeGiven = false;                    ///< --fullscreen or --windowed
  bool sizeGiven = false;                           ///< --size
  bool pacingGiven = false;                         ///< --fps-cap or --uncapped
  std::optional<std::filesystem::path> screenshot;  ///< saved once, then the game quits
  double screenshotAfter = 1.0;                     ///< seconds of real time after launch
  FramePacing pacing;
  std::optional<std::filesystem::path> uiDump;  ///< where the window lists what is on screen
};

struct ParsedCommandLine {
  AppOptions options;
  std::string error;  ///< empty when the command line was understood
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace gb
