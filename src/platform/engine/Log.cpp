/*
 * Sends each log line either to a replacement sink or to stderr and the log file. The sink, the
 * verbose flag and the file are function-local statics, made on first use, so a line logged while
 * other globals are still being constructed finds them ready.
 */
#include "platform/engine/Log.h"

#include <atomic>
#include <cstdio>

#include "platform/engine/LogFile.h"

namespace gb::log {
namespace {

Sink& currentSink() {
  static Sink sink;
  return sink;
}

std::atomic<bool>& verboseFlag() {
  static std::atomic<bool> flag{false};
  return flag;
}

LogFile& theFile() {
  static LogFile file;
  return file;
}

void write(LogLevel level, std::string_view message) {
  // Debug lines are dropped before the sink is looked at, so a Capture sees them only with verbose
  // on.
  if (level == LogLevel::Debug && !verboseFlag()) return;
  if (currentSink()) {
    currentSink()(level, message);
    return;
  }
  std::fprintf(stderr, "%s%.*s\n", LevelPrefix(level), static_cast<int>(message.size()),
               message.data());
  theFile().Write(level, message);
}

}  // namespace

const char* LevelPrefix(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "gearbay: debug: ";
    case LogLevel::Info:
      return "gearbay: ";
    case LogLevel::Warning:
      return "gearbay: warning: ";
    case LogLevel::Error:
      return "gearbay: error: ";
  }
  return "gearbay: ";
}

void debug(std::string_view message) { write(LogLevel::Debug, message); }
void info(std::string_view message) { write(LogLevel::Info, message); }
void warning(std::string_view message) { write(LogLevel::Warning, message); }
void error(std::string_view message) { write(LogLevel::Error, message); }

void setVerbose(bool verbose) { verboseFlag() = verbose; }
bool verbose() { return verboseFlag(); }

std::string openFile(const std::filesystem::path& path) { return theFile().Open(path); }
void closeFile() { theFile().Close(); }
int fileDescriptor() { return theFile().descriptor(); }

Sink setSink(Sink sink) {
  Sink previous = std::move(currentSink());
  currentSink() = std::move(sink);
  return previous;
}

Capture::Capture() {
  // The sink holds this Capture's address, so it must be taken out before the object goes; the
  // destructor does that by putting the previous sink back. Nested captures therefore have to end
  // in reverse order.
  previous_ = setSink([this](LogLevel level, std::string_view message) {
    text_ += LevelPrefix(level);
    text_ += message;
    text_ += '\n';
  });
}

Capture::~Capture() { setSink(std::move(previous_)); }

}  // namespace gb::log
