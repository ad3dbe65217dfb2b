// The log file: lines appended with their level, rotated at its bound, and the line a crash
// leaves behind.
#include <gtest/gtest.h>

#include <cassert>
#include <csignal>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/engine/Log.h"
#include "platform/engine/LogCrashes.h"
#include "platform/engine/LogFile.h"

namespace gb {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("gearbay-log-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path folder;
};

TEST_F(LogFileTest, AppendsAcrossRunsAndRotatesAtItsBound) {
  fs::path path = folder / "gearbay.log";
  {
    LogFile file;
    ASSERT_EQ(file.Open(path, 400), "");  // makes the folder too
    file.Write(LogLevel::Warning, "first run");
  }
  LogFile file;
  ASSERT_EQ(file.Open(path, 400), "");
  file.Write(LogLevel::Error, "second run");
  std::string text = ReadFile(path);
  EXPECT_NE(text.find("gearbay: warning: first run"), std::string::npos) << text;
  EXPECT_NE(text.find("gearbay: error: second run"), std::string::npos) << text;
  EXPECT_FALSE(fs::exists(folder / "gearbay.log.1"));

  // Past the bound the file moves to .1, replacing the one before, and a new one starts.
  for (int i = 0; i < 40; ++i) file.Write(LogLevel::Info, "line " + std::to_string(i));
  EXPECT_LE(fs::file_size(path), 400u);
  EXPECT_LE(fs::file_size(folder / "gearbay.log.1"), 400u);
  EXPECT_NE(ReadFile(path).find("line 39"), std::string::npos);
  EXPECT_EQ(ReadFile(folder / "gearbay.log.1").find("first run"), std::string::npos);
}

TEST_F(LogFileTest, AFileAlreadyPastItsBoundIsRotatedOnOpen) {
  fs::create_directories(folder);
  std::ofstream(folder / "gearbay.log") << std::string(500, 'x') << "\n";
  LogFile file;
  ASSERT_EQ(file.Open(folder / "gearbay.log", 400), "");
  EXPECT_EQ(fs::file_size(folder / "gearbay.log.1"), 501u);
  EXPECT_EQ(ReadFile(folder / "gearbay.log").find("xxx"), std::string::npos);
}

TEST_F(LogFileTest, AnUnwritableFolderIsReportedNotFatal) {
  fs::create_directories(folder);
  std::ofstream(folder / "file") << "in the way";
  LogFile file;
  std::string error = file.Open(folder / "file" / "gearbay.log");
  EXPECT_NE(error.find((folder / "file").string()), std::string::npos) << error;
  EXPECT_FALSE(file.isOpen());
  file.Write(LogLevel::Error, "goes nowhere");  // and does not crash
}

TEST_F(LogFileTest, DebugLinesShowOnlyWhenVerbose) {
  log::Capture capture;
  log::debug("hidden");
  log::setVerbose(true);
  log::debug("shown");
  log::setVerbose(false);
  EXPECT_EQ(capture.text(), "gearbay: debug: shown\n");
}

void Throw() { throw std::runtime_error("the course file vanished"); }
// Out of a noexcept function, as out of main: std::terminate with the exception active.
void ThrowThroughNoexcept() noexcept { Throw(); }

// Each crash runs in a child process; the line it leaves must name what failed, on stderr and
// in the log file.
void CrashWith(const fs::path& log, const std::string& how) {
  log::openFile(log);
  log::InstallCrashHandlers();
  if (how == "signal") std::raise(SIGSEGV);
  if (how == "throw") ThrowThroughNoexcept();
  if (how == "assert") assert(how.empty() && "a crash test");
}

TEST_F(LogFileTest, ACrashLeavesALineNamingWhatFailed) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* how;
    const char* line;  // plain text, and a pattern for the death test as it stands
  };
  std::vector<Case> cases = {
      {"signal", "the game crashed with SIGSEGV"},
      {"throw", "uncaught exception: the course file vanished"},
#ifndef NDEBUG
      {"assert", "assertion failed: how.empty"},
#endif
  };
  for (const Case& c : cases) {
    fs::path log = folder / c.how / "gearbay.log";
    EXPECT_DEATH(CrashWith(log, c.how), std::string("gearbay: fatal: ") + c.line) << c.how;
    EXPECT_NE(ReadFile(log).find(c.line), std::string::npos) << c.how << ": " << ReadFile(log);
  }
}

}  // namespace
}  // namespace gb
