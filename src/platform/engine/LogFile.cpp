/*
 * Appends time-stamped lines to a file and moves it aside once the next line would pass the bound.
 * Open, Close and Write take the mutex, while OpenFile and Rotate count on their caller holding
 * it. A negative fd_ means closed, and Write then drops the line.
 */
#include "platform/engine/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

namespace gb {

LogFile::~LogFile() { Close(); }

std::string LogFile::Open(const std::filesystem::path& path, int64_t bound) {
  // The lock is released when OpenLocked returns; Write takes it again, and a std::mutex cannot be
  // locked twice by one thread.
  std::string error = OpenLocked(path, bound);
  // Each run starts with a line of its own, so runs are told apart in the file.
  if (error.empty()) Write(LogLevel::Info, "log opened, pid " + std::to_string(::getpid()));
  return error;
}

std::string LogFile::OpenLocked(const std::filesystem::path& path, int64_t bound) {
  std::lock_guard lock(mutex_);
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  path_ = path;
  bound_ = bound;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) return "cannot make the log folder " + path.parent_path().string() + ": " + ec.message();
  if (std::string error = OpenFile(); !error.empty()) return error;
  if (size_ >= bound_) Rotate();
  return fd_ >= 0 ? std::string()
                  : "cannot reopen the log file " + path_.string() + " after rotating it";
}

std::string LogFile::OpenFile() {
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0) return "cannot open the log file " + path_.string() + ": " + std::strerror(errno);
  struct stat info {};
  // Starts from what earlier runs left in the file; Write then keeps the count itself.
  size_ = ::fstat(fd_, &info) == 0 ? static_cast<int64_t>(info.st_size) : 0;
  return {};
}

void LogFile::Rotate() {
  ::close(fd_);
  fd_ = -1;
  std::filesystem::path older = path_;
  older += ".1";
  std::error_code ec;
  std::filesystem::rename(path_, older, ec);  // on failure the same file carries on growing
  OpenFile();
}

void LogFile::Close() {
  std::lock_guard lock(mutex_);
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void LogFile::Write(LogLevel level, std::string_view message) {
  std::lock_guard lock(mutex_);
  if (fd_ < 0) return;
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  size_t stampLength = std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &local);
  std::string line(stamp, stampLength);
  line += log::LevelPrefix(level);
  line += message;
  line += '\n';
  // With a bound of 100 and 90 bytes in the file, a 20-byte line goes into a fresh file. An empty
  // file takes a line of any length, since rotating would gain nothing.
  if (size_ > 0 && size_ + static_cast<int64_t>(line.size()) > bound_) Rotate();
  if (fd_ < 0) return;
  ssize_t written = ::write(fd_, line.data(), line.size());
  if (written > 0) size_ += written;
}

}  // namespace gb
