// The game's diagnostics: one line per message on stderr, with a level prefix, and in the log
// file once one is open (LogFile). Debug lines show only with --verbose. Tests can capture the
// lines to check that an error was reported (and reported once).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace gb {

enum class LogLevel { Debug, Info, Warning, Error };

namespace log {

void debug(std::string_view message);
void info(std::string_view message);
void warning(std::string_view message);
void error(std::string_view message);

/// With verbose on, debug lines are written too.
void setVerbose(bool verbose);
bool verbose();

/// Starts copying every line into `path` (see LogFile); empty when open, else why not.
std::string openFile(const std::filesystem::path& path);
void closeFile();
/// The open log file's descriptor, or -1; for the crash handlers.
int fileDescriptor();

/// "gearbay: ", "gearbay: warning: " and so on.
const char* LevelPrefix(LogLevel level);

/// Replaces where log lines go; an empty function restores stderr and the file. Returns the
/// previous sink.
using Sink = std::function<void(LogLevel, std::string_view)>;
Sink setSink(Sink sink);

/// Captures every line written while it lives; for tests.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  const std::string& text() const { return text_; }
  bool contains(std::string_view part) const { return text_.find(part) != std::string::npos; }

 private:
  std::string text_;
  Sink previous_;
};

}  // namespace log
}  // namespace gb
