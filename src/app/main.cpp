// gearbay: the game's entry point. Parses the command line, then runs a scenario script, the
// headless game, or the game itself.
#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "BuildInfo.h"
#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/RaceReport.h"
#include "app/ScenarioRunner.h"
#include "app/StartupLog.h"
#include "app/WindowRunner.h"
#include "offroad/CoursePropReplacement.h"
#include "platform/analytics/JsonlAnalyticsSink.h"
#include "platform/engine/Log.h"
#include "platform/engine/LogCrashes.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/vehicle/VehicleReport.h"

// Works down a list of modes, and the first that matches decides the exit code: 2 for a command
// line that does not parse, 1 for a report or replacement that throws, 0 when one succeeds.
// Script, window and headless runs return their runner's own code.
int main(int argc, char** argv) {
  // Installed before parsing, so that a crash there is covered too.
  gb::log::InstallCrashHandlers();
  std::vector<std::string> args(argv + 1, argv + argc);
  gb::ParsedCommandLine parsed = gb::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::cerr << "gearbay: " << parsed.error << "\n";
    return 2;
  }
  const gb::AppOptions& options = parsed.options;
  if (options.showHelp) {
    std::cout << gb::HelpText();
    return 0;
  }
  if (options.showVersion) {
    std::cout << "gearbay " << gb::build::kVersion << "\n";
    return 0;
  }
  if (options.analyticsSummary) {
    // An explicit data folder wins over the default one, the same choice as for the log below.
    std::cout << gb::AnalyticsSummary(options.dataDir.value_or(gb::PlayerPrefs::DefaultFolder()));
    return 0;
  }
  if (options.replaceProps) {
    // Exceptions are caught here so that a failure ends as one line on stderr and exit code 1
    // instead of terminating the program.
    try {
      int replaced = gb::ReplaceCourseProps(*options.replaceProps, options.placeholderKind,
                                            options.replacementKind, options.gameDataDir);
      std::cout << options.replaceProps->string() << ": " << replaced << " "
                << options.placeholderKind << " replaced by " << options.replacementKind << "\n";
    } catch (const std::exception& e) {
      std::cerr << "gearbay: " << e.what() << "\n";
      return 1;
    }
    return 0;
  }
  // Looked up in the raw arguments, not in options, yet ParseCommandLine must accept the flag as
  // well, since a parse error has already returned by now.
  if (std::find(args.begin(), args.end(), "--vehicle-report") != args.end()) {
    try {
      std::cout << gb::VehicleReport(options.gameDataDir / "vehicles.json")
                << "\nOn a 30 % slope of dirt:\n\n"
                << gb::SlopeReport(options.gameDataDir / "vehicles.json");
    } catch (const std::exception& e) {
      std::cerr << "gearbay: " << e.what() << "\n";
      return 1;
    }
    return 0;
  }
  if (std::find(args.begin(), args.end(), "--race-report") != args.end()) {
    try {
      std::cout << gb::RaceReport(options);
    } catch (const std::exception& e) {
      std::cerr << "gearbay: " << e.what() << "\n";
      return 1;
    }
    return 0;
  }
  // Set ahead of the first debug lines below, so that they follow the chosen verbosity.
  gb::log::setVerbose(options.verbose);
  if (!options.script) {
    // The game itself keeps its log beside the progress store; scenario runs report on stdout.
    std::filesystem::path logPath =
        options.dataDir.value_or(gb::PlayerPrefs::DefaultFolder()) / "gearbay.log";
    // A log file that cannot be opened is no reason to stop: the game goes on with a warning.
    if (std::string error = gb::log::openFile(logPath); !error.empty())
      gb::log::warning(error + "; logging to stderr only");
    else
      gb::log::debug("log: " + logPath.string());
  }
  gb::log::debug("game data: " + options.gameDataDir.string());
  // Tested before headless, so a script runs through ScenarioRunner whether or not that option is
  // set.
  if (options.script) {
    gb::ScenarioRunner runner(options, std::cout);
    return runner.RunFile(*options.script);
  }
  if (!options.headless) {
    gb::StartupLog::Mark("the command line read, the log open");
    return gb::RunWindowed(options);
  }
  return gb::RunHeadless(options, /*pacedToRealTime=*/false);
}
