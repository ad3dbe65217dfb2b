#include "platform/engine/Log.h"

#include <cstdio>

namespace gb::log {
namespace {

Sink& currentSink() {
  static Sink sink;
  return sink;
}

const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "gearbay: ";
    case LogLevel::Warning: return "gearbay: warning: ";
    case LogLevel::Error: return "gearbay: error: ";
  }
  return "gearbay: ";
}

void write(LogLevel level, std::string_view message) {
  if (currentSink()) {
    currentSink()(level, message);
    return;
  }
  std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(message.size()), message.data());
}

}  // namespace

void info(std::string_view message) { write(LogLevel::Info, message); }
void warning(std::string_view message) { write(LogLevel::Warning, message); }
void error(std::string_view message) { write(LogLevel::Error, message); }

Sink setSink(Sink sink) {
  Sink previous = std::move(currentSink());
  currentSink() = std::move(sink);
  return previous;
}

Capture::Capture() {
  previous_ = setSink([this](LogLevel level, std::string_view message) {
    text_ += prefix(level);
    text_ += message;
    text_ += '\n';
  });
}

Capture::~Capture() { setSink(std::move(previous_)); }

}  // namespace gb::log
