// What the game leaves behind when it dies: a fatal signal, std::terminate (an uncaught
// exception) or a failed assert writes one line naming what failed, and the call stack, to
// stderr and to the open log file, before the process ends as it would have.
#pragma once

namespace gb::log {

/// Installs the handlers; once, early in main.
void InstallCrashHandlers();

}  // namespace gb::log
