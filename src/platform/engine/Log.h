// The game's diagnostics: one line per message on stderr, with a level prefix. Tests can capture
// the lines to check that an error was reported (and reported once).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace gb {

enum class LogLevel { Info, Warning, Error };

namespace log {

void info(std::string_view message);
void warning(std::string_view message);
void error(std::string_view message);

/// Replaces where log lines go; an empty function restores stderr. Returns the previous sink.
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
