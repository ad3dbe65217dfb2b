/*
 * Times phases on the steady clock, counting from static initialisation.
 */
#include "app/StartupLog.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/engine/Log.h"

namespace gb {
namespace {

// Set while the program's statics are made, before main.
const std::chrono::steady_clock::time_point kStart = std::chrono::steady_clock::now();
double g_lastMark = 0;

}  // namespace

double StartupLog::Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count();
}

void StartupLog::Mark(std::string_view phase) {
  // Returns before g_lastMark moves, so an unlogged phase counts towards the next logged one.
  if (!log::verbose()) return;
  double now = Now();
  char times[64];
  // Marks at 0.5 and 0.8 print "at 0.800 s (0.300 s)".
  std::snprintf(times, sizeof times, " at %.3f s (%.3f s)", now, now - g_lastMark);
  g_lastMark = now;
  log::debug("start-up: " + std::string(phase) + times);
}

}  // namespace gb
