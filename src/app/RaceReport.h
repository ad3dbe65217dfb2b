// Races every vehicle of the garage headless against the opponents and writes what a tuner
// needs: each vehicle's time over the strip with perfect, all-early, all-late and no shifts,
// each opponent's time at each top-speed cap, who wins, and the moments of a perfect race.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace gb {

enum class ShiftStyle { Perfect, Early, Late, Never };

struct RaceRun {
  double playerSeconds = 0;    ///< from the start signal to the finish line; 0 when never reached
  double opponentSeconds = 0;  ///< the same for the opponent
  int topGear = 0;             ///< the highest gear index the player reached
  int perfect = 0, early = 0, late = 0;
  /// Race seconds of each gear-up press and of each gas press and release in the countdown.
  std::vector<double> shifts;
  std::vector<double> gasDown, gasUp;
  double countdownStart = 0;  ///< scaled seconds since launch when the countdown began
};

/// One race of vehicle `vehicle` against opponent `opponent` with "RaceTries" stored as
/// `tries` (0: capped at 200 km/h), shifting in `style`. The finish trigger is held off so both
/// vehicles run through the line. `options` gives the game data; the progress store is a
/// fresh one of its own.
RaceRun RunRace(const AppOptions& options, int vehicle, int opponent, int tries, ShiftStyle style);

/// The whole report, as Markdown.
std::string RaceReport(const AppOptions& options);

}  // namespace gb
