// The log file in the data folder: every line the game logs, with the time, appended to
// gearbay.log. When the file grows past its bound it becomes gearbay.log.1 (replacing the one
// before) and a fresh file starts, so a long-played game keeps at most two bounded files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/engine/Log.h"

namespace gb {

class LogFile {
 public:
  static constexpr int64_t kDefaultBound = 1 << 20;  ///< bytes before the file is rotated

  LogFile() = default;
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  /// Opens `path` for appending, first rotating it when it is already past `bound`. Empty when
  /// open; otherwise why not (the game then logs to stderr only).
  std::string Open(const std::filesystem::path& path, int64_t bound = kDefaultBound);
  void Close();
  bool isOpen() const { return fd_ >= 0; }
  const std::filesystem::path& path() const { return path_; }

  /// Appends one line: time, level and message. Safe from any thread.
  void Write(LogLevel level, std::string_view message);

  /// The open file's descriptor (or -1), for the crash handlers, which may only call write().
  int descriptor() const { return fd_; }

 private:
  std::string OpenLocked(const std::filesystem::path& path, int64_t bound);
  std::string OpenFile();
  void Rotate();

  std::filesystem::path path_;
  int64_t bound_ = kDefaultBound;
  int64_t size_ = 0;
  int fd_ = -1;
  std::mutex mutex_;
};

}  // namespace gb
