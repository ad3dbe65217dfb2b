#include "platform/engine/LogCrashes.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "platform/engine/Log.h"

namespace gb::log {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};

// Set once a line has been written, so the abort() that follows a terminate or an assert does
// not add a second, vaguer one.
std::atomic<bool> reported{false};

// Only write() from here on: these run inside signal handlers or on a broken heap.
void WriteAll(int fd, const char* text, size_t length) {
  while (fd >= 0 && length > 0) {
    ssize_t n = ::write(fd, text, length);
    if (n <= 0) return;
    text += n;
    length -= static_cast<size_t>(n);
  }
}

void Report(const char* line) {
  size_t length = std::strlen(line);
  WriteAll(STDERR_FILENO, line, length);
  WriteAll(fileDescriptor(), line, length);
  void* frames[48];
  int count = ::backtrace(frames, 48);
  if (int fd = fileDescriptor(); fd >= 0) ::backtrace_symbols_fd(frames, count, fd);
  reported = true;
}

const char* SignalName(int signal) {
  switch (signal) {
    case SIGSEGV:
      return "SIGSEGV (invalid memory access)";
    case SIGABRT:
      return "SIGABRT (aborted)";
    case SIGFPE:
      return "SIGFPE (arithmetic error)";
    case SIGILL:
      return "SIGILL (illegal instruction)";
    case SIGBUS:
      return "SIGBUS (bad memory access)";
  }
  return "an unknown signal";
}

void OnFatalSignal(int signal) {
  if (!reported.exchange(true)) {
    char line[128];
    // SignalName returns literals; snprintf of plain strings does not allocate on glibc.
    std::snprintf(line, sizeof line, "gearbay: fatal: the game crashed with %s\n",
                  SignalName(signal));
    Report(line);
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void OnTerminate() {
  std::string what = "std::terminate called without an exception";
  if (std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      what = std::string("uncaught exception: ") + e.what();
    } catch (...) {
      what = "uncaught exception of an unknown type";
    }
  }
  Report(("gearbay: fatal: " + what + "\n").c_str());
  std::abort();
}

}  // namespace

void InstallCrashHandlers() {
  // The first backtrace() loads the unwinder; do it now rather than inside a handler.
  void* warmUp[1];
  ::backtrace(warmUp, 1);
  for (int signal : kSignals) {
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigaction(signal, &action, nullptr);
  }
  std::set_terminate(OnTerminate);
}

}  // namespace gb::log

#ifdef __GLIBC__
// A failed assert lands here (glibc's assert calls it); this definition takes the place of
// glibc's own, so the line reaches the log file as well as stderr.
extern "C" [[noreturn]] void __assert_fail(const char* assertion, const char* file,
                                           unsigned int line, const char* function) noexcept {
  char text[1024];
  std::snprintf(text, sizeof text, "gearbay: fatal: assertion failed: %s (%s:%u, %s)\n", assertion,
                file, line, function);
  gb::log::Report(text);
  std::abort();
}
#endif
