// The game with its progress store locked by another program at start: it plays on with the
// notice up, takes the player's real progress once the lock goes, and loses none of it.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <sstream>

#include "app/ScenarioRunner.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace gb {
namespace {

namespace fs = std::filesystem;

// The stored values are written first, through a store handle that closes at the end of its block.
// A raw SQLite connection then takes the file, and a single ScenarioRunner plays one script while
// the lock is held and another after it is gone. The runner sits in a block of its own, so it is
// destroyed before the file is opened afresh to see what reached the disk.
TEST(ProgressStoreInGame, LockedAtStartShowsTheNoticeThenThePlayersProgress) {
  std::string pattern = (fs::temp_directory_path() / "gearbay-locked-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so the folder path is taken from the string only after
  // this call.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  const fs::path file = folder / PlayerPrefs::kFileName;
  {
    auto prefs = PlayerPrefs::Open(file);
    prefs->SetInt("Coins", 12000);
    prefs->SetInt("UnlockLevels1", 14);
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // The UPDATE changes no value but makes the transaction a real write.
  ASSERT_EQ(sqlite3_exec(other,
                         "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                         "UPDATE prefs SET value = value WHERE key = 'Coins';",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);

  log::Capture quiet;
  ParsedCommandLine parsed = ParseCommandLine({"--headless", "--data-dir", folder.string()});
  std::ostringstream out;
  {
    ScenarioRunner runner(parsed.options, out);
    EXPECT_EQ(runner.RunText("launch 1\nframes 3\n"
                             "expect pref saving == false\nexpect pref int Coins == 0\n",
                             "locked.scn"),
              ScenarioRunner::kExitPassed)
        << out.str();
    EXPECT_NE(out.str().find("2 passed, 0 failed"), std::string::npos) << out.str();
    // In exclusive locking mode a commit alone keeps the file lock; closing the connection gives
    // it up.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(
        runner.RunText("wait 1.5\nexpect pref saving == true\n"
                       "expect pref int Coins == 12000\nexpect pref int UnlockLevels1 == 14\n",
                       "unlocked.scn"),
        ScenarioRunner::kExitPassed)
        << out.str();
    // Two checks from the first script and three from this one: the runner's tally carries on
    // between runs.
    EXPECT_NE(out.str().find("5 passed, 0 failed"), std::string::npos) << out.str();
  }
  auto next = PlayerPrefs::Open(file);
  EXPECT_EQ(next->OpenProblem(), "");
  EXPECT_EQ(next->GetInt("Coins"), 12000);
  EXPECT_EQ(next->GetInt("UnlockLevels1"), 14);
  EXPECT_TRUE(next->HasKey("Energy")) << "what the menu created meanwhile is kept";
  next.reset();
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace
}  // namespace gb
