// Start-up, phase by phase: with --verbose, a line as each phase ends, giving the real time
// since the program started and the phase's own share, so a slow start shows where it went.
#pragma once

#include <string_view>

namespace gb {

class StartupLog {
 public:
  /// Notes that `phase` has just ended.
  static void Mark(std::string_view phase);
  /// Real seconds since the program started.
  static double Now();
};

}  // namespace gb
