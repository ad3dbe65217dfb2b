/*
 * Checks the progress store from the outside: values are written, committed and read back through
 * a second store on the same file, while the file, the disk, a lock or the process itself is made
 * to fail in between. Tests with a file get a temporary folder of their own, and many rely on the
 * store's destructor to commit, so the inner scopes and resets decide when a file is complete. The
 * fault tests add a failing disk and a clock moved by hand. Raw SQL and byte comparisons are used
 * where the store's own reading could hide a change.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/prefs/FaultyDisk.h"
#include "platform/prefs/PlayerPrefs.h"

namespace gb {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using Typed = std::variant<int32_t, float, std::string>;

// Reads in binary, so the result can be compared byte for byte. A file that cannot be opened gives
// an empty string, which then fails a comparison with real content.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Replaces what the file held. The stream is a temporary and closes at the end of the statement,
// so the bytes are written out before the next call opens the file.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Runs statements through a plain SQLite connection, creating the file if needed, to build
// contents the store itself would not write. A failed ASSERT leaves just this helper; the calling
// test goes on with the failure recorded.
void ExecSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
      << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// Counts occurrences of the part, which equals the number of lines as long as a line holds it
// once. The search resumes one character after a match, so overlapping matches count too.
size_t CountLines(const std::string& text, std::string_view part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "gearbay-prefs-XXXXXX").string();
    // mkdtemp replaces the X characters inside the string's own buffer, so pattern holds the real
    // folder name once it succeeds.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // disturb the test's result.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  fs::path File() const { return folder_ / PlayerPrefs::kFileName; }

  fs::path folder_;
};

using PlayerPrefsDeathTest = PlayerPrefsTest;

// --- What reads return after a sequence of writes, in memory and after a reopen ---------------

struct SemanticsCase {
  const char* name;
  // Applied in this order, so with a repeated key the last entry is the one the store must keep.
  std::vector<std::pair<std::string, Typed>> writes;
  std::vector<std::pair<std::string, std::optional<Typed>>> expected;  // nullopt: absent
};

// The table is built once, on the first call, and shared afterwards. The s suffix on the texts
// makes them std::string, which the variant needs; it also keeps the full length of "a\0b", three
// characters, where a plain C string would end after the a.
const std::vector<SemanticsCase>& SemanticsCases() {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  static const std::vector<SemanticsCase> cases = {
      {"absent key", {}, {{"missing", std::nullopt}}},
      {"one of each type",
       {{"coins", 250}, {"volume", 0.75f}, {"name", "Sam"s}},
       {{"coins", 250}, {"volume", 0.75f}, {"name", "Sam"s}}},
      {"overwrite with the same type", {{"coins", 1}, {"coins", 2}}, {{"coins", 2}}},
      {"overwrite with another type replaces the type",
       {{"car", 3}, {"car", "red"s}, {"level", "two"s}, {"level", 2.5f}},
       {{"car", "red"s}, {"level", 2.5f}}},
      {"keys are case-sensitive",
       {{"Score", 1}, {"score", 2}},
       {{"Score", 1}, {"score", 2}, {"SCORE", std::nullopt}}},
      {"int32 limits",
       {{"min", std::numeric_limits<int32_t>::min()}, {"max", std::numeric_limits<int32_t>::max()}},
       {{"min", std::numeric_limits<int32_t>::min()},
        {"max", std::numeric_limits<int32_t>::max()}}},
      {"floats keep every bit",
       {{"tenth", 0.1f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"huge", std::numeric_limits<float>::max()},
        {"negative zero", -0.0f},
        {"minus infinity", -inf},
        {"nan", nan}},
       {{"tenth", 0.1f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"huge", std::numeric_limits<float>::max()},
        {"negative zero", -0.0f},
        {"minus infinity", -inf},
        {"nan", nan}}},
      {"texts are kept as written",
       {{"sql", "'; DROP TABLE prefs; --"s},
        {"'; DROP TABLE prefs; --", 7},
        {"quotes", "\"double\" and 'single'"s},
        {"unicode", "Grüße, 車, 🚙"s},
        {"empty", ""s},
        {"nul inside", "a\0b"s}},
       {{"sql", "'; DROP TABLE prefs; --"s},
        {"'; DROP TABLE prefs; --", 7},
        {"quotes", "\"double\" and 'single'"s},
        {"unicode", "Grüße, 車, 🚙"s},
        {"empty", ""s},
        {"nul inside", "a\0b"s}}},
  };
  return cases;
}

// A variant holds exactly one of its three types, so one of the three lines calls a setter for
// each write. The setter is what decides the stored type, so 5 and 5.0f take different ways here.
void Apply(PlayerPrefs& prefs, const SemanticsCase& test) {
  for (const auto& [key, value] : test.writes) {
    if (const int32_t* number = std::get_if<int32_t>(&value)) prefs.SetInt(key, *number);
    if (const float* real = std::get_if<float>(&value)) prefs.SetFloat(key, *real);
    if (const std::string* text = std::get_if<std::string>(&value)) prefs.SetString(key, *text);
  }
}

// Every getter is asked: the one of the stored type must give the value, the others their
// default, as if the key were absent for them.
void ExpectReads(const PlayerPrefs& prefs, const SemanticsCase& test) {
  // Defaults that occur in no case, so an answer equal to one of them can only mean that the
  // getter found nothing of its type.
  constexpr int32_t kIntDefault = -17;
  constexpr float kFloatDefault = -17.5f;
  const std::string kTextDefault = "default";
  for (const auto& [key, expected] : test.expected) {
    SCOPED_TRACE("key \"" + key + "\"");
    EXPECT_EQ(prefs.HasKey(key), expected.has_value());
    const int32_t* number = expected ? std::get_if<int32_t>(&*expected) : nullptr;
    const float* real = expected ? std::get_if<float>(&*expected) : nullptr;
    const std::string* text = expected ? std::get_if<std::string>(&*expected) : nullptr;

    EXPECT_EQ(prefs.GetInt(key, kIntDefault), number ? *number : kIntDefault);
    EXPECT_EQ(prefs.GetInt(key), number ? *number : 0);
    // Compares bits, not numbers: a NaN is unequal to itself, which would fail a correct store,
    // and 0.0 equals -0.0, which would hide a lost sign.
    EXPECT_EQ(std::bit_cast<uint32_t>(prefs.GetFloat(key, kFloatDefault)),
              std::bit_cast<uint32_t>(real ? *real : kFloatDefault));
    EXPECT_EQ(std::bit_cast<uint32_t>(prefs.GetFloat(key)),
              std::bit_cast<uint32_t>(real ? *real : 0.0f));
    EXPECT_EQ(prefs.GetString(key, kTextDefault), text ? *text : kTextDefault);
    EXPECT_EQ(prefs.GetString(key), text ? *text : "");
  }
}

// Puts each case through three checks: a store without a file, a store with a file before anything
// is committed, and a second store on that file after the first one is gone. The first two show
// that reads come from memory; the last shows what the file kept.
TEST_F(PlayerPrefsTest, ReadsGiveWhatWasLastWritten) {
  for (const SemanticsCase& test : SemanticsCases()) {
    SCOPED_TRACE(test.name);
    {
      SCOPED_TRACE("in a store without a file");
      auto prefs = PlayerPrefs::InMemory();
      Apply(*prefs, test);
      ExpectReads(*prefs, test);
      EXPECT_TRUE(prefs->Commit());
      EXPECT_FALSE(prefs->HasPendingWrites());
    }
    const fs::path file = folder_ / (std::string(test.name) + ".sqlite");
    {
      SCOPED_TRACE("before the commit");
      auto prefs = PlayerPrefs::Open(file);
      Apply(*prefs, test);
      ExpectReads(*prefs, test);
    }  // the destructor commits
    SCOPED_TRACE("after a reopen");
    // Opened after the scope above has ended, so the writes can have reached it only through the
    // first store's destructor.
    auto reopened = PlayerPrefs::Open(file);
    EXPECT_EQ(reopened->OpenProblem(), "");
    ExpectReads(*reopened, test);
  }
}

TEST_F(PlayerPrefsTest, KeepOnlyForgetsTheRestInMemoryAndInTheFile) {
  const std::string_view keep[] = {"Volume", "Fullscreen"};
  {
    auto prefs = PlayerPrefs::Open(File());
    prefs->SetInt("Coins", 900);
    prefs->SetFloat("Volume", 0.5f);
    prefs->SetString("OffroadMode", "Open");
    // Splits the keys into two groups: these are in the file, while the one set next exists just
    // in memory. KeepOnly has to forget both, and a reset that merely dropped pending writes would
    // let Coins return on reopening.
    ASSERT_TRUE(prefs->Commit());       // already in the file
    prefs->SetInt("UnlockLevels1", 7);  // and pending
    // Fullscreen is on the list though it has no value yet. Naming an absent key does not create
    // it, nor does it stand in the way of the write that follows.
    prefs->KeepOnly(keep);
    EXPECT_FALSE(prefs->HasKey("Coins"));
    EXPECT_FALSE(prefs->HasKey("UnlockLevels1"));
    EXPECT_EQ(prefs->GetFloat("Volume"), 0.5f);
    EXPECT_TRUE(prefs->HasPendingWrites());
    prefs->SetInt("Fullscreen", 1);  // a write after the reset goes in the same commit
  }
  // The first store's destructor has committed the removals together with the later write, so the
  // old keys must be gone and Fullscreen present.
  auto reopened = PlayerPrefs::Open(File());
  EXPECT_FALSE(reopened->HasKey("Coins"));
  EXPECT_FALSE(reopened->HasKey("OffroadMode"));
  EXPECT_FALSE(reopened->HasKey("UnlockLevels1"));
  EXPECT_EQ(reopened->GetFloat("Volume"), 0.5f);
  EXPECT_EQ(reopened->GetInt("Fullscreen"), 1);
}

TEST_F(PlayerPrefsTest, OnlyRealChangesArePending) {
  auto prefs = PlayerPrefs::Open(File());
  EXPECT_FALSE(prefs->HasPendingWrites());
  EXPECT_TRUE(prefs->Commit()) << "nothing pending is a success";

  prefs->SetInt("coins", 5);
  prefs->SetFloat("volume", 0.0f);
  EXPECT_TRUE(prefs->HasPendingWrites());
  EXPECT_TRUE(prefs->Commit());
  EXPECT_FALSE(prefs->HasPendingWrites());

  // Writing the value already held must leave nothing to commit, otherwise repeating it each frame
  // would cause a disk write each frame.
  prefs->SetInt("coins", 5);  // what a settings screen does every frame
  prefs->SetFloat("volume", 0.0f);
  EXPECT_FALSE(prefs->HasPendingWrites());

  // A comparison with == would treat this as no change and lose the sign; the store has to tell
  // the two zeros apart.
  prefs->SetFloat("volume", -0.0f);  // equal as numbers, but a different value to keep
  EXPECT_TRUE(prefs->HasPendingWrites());
  EXPECT_TRUE(prefs->Commit());
  // The stored 5 is an int. Since a getter answers only for the stored type, the change of type
  // matters even though the number is the same.
  prefs->SetFloat("coins", 5.0f);  // same number, another type
  EXPECT_TRUE(prefs->HasPendingWrites());
}

// --- Durability --------------------------------------------------------------------------------

TEST_F(PlayerPrefsTest, KeepsTheLastFinishedFrameWhenTheProcessIsKilled) {
  // The child sends a frame number through this pipe only after Commit returned true. A number the
  // parent has read is therefore a promise that the frame is on disk, and the test holds the file
  // to it.
  int reports[2];
  ASSERT_EQ(pipe(reports), 0);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // Once the child has let go of the read end the parent holds the last one, so its closing or
    // death is what breaks the pipe for the child.
    close(reports[0]);
    auto prefs = PlayerPrefs::Open(File());
    for (int32_t frame = 1; frame < 10'000'000; ++frame) {
      prefs->SetInt("frame", frame);
      prefs->SetString("frame.text", std::to_string(frame));
      prefs->SetFloat("frame.half", static_cast<float>(frame) * 0.5f);
      prefs->SetInt("frame.negated", -frame);
      // _exit ends the child without running destructors or the test framework's shutdown, so the
      // forked copy neither commits again nor removes the folder the parent still needs. The
      // different codes show up in the wait status.
      if (!prefs->Commit()) _exit(2);
      // A closed pipe (the parent gave up) ends the child through SIGPIPE.
      if (write(reports[1], &frame, sizeof frame) != sizeof frame) _exit(3);
    }
    _exit(4);
  }
  // While the parent keeps its own write end open, read would wait forever after the child's death
  // instead of reporting the end of the stream.
  close(reports[1]);
  int32_t lastReported = 0;
  int seen = 0;
  // Stops after 50 reports, or earlier when the pipe ends because the child has died. The loop
  // variable is just a buffer for the number read.
  for (int32_t frame = 0; seen < 50 && read(reports[0], &frame, sizeof frame) == sizeof frame;) {
    lastReported = frame;
    ++seen;
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(reports[0]);
  ASSERT_EQ(seen, 50) << "the writing process ended early, wait status " << status;
  // The child must have been killed in the middle of its work. Had it left by itself with code 2,
  // 3 or 4, the file would say nothing about sudden death.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "wait status " << status;

  auto prefs = PlayerPrefs::Open(File());
  EXPECT_EQ(prefs->OpenProblem(), "");
  const int32_t frame = prefs->GetInt("frame");
  // The child may have committed more frames than the parent had read. With 50 as the last report
  // the file may hold 53, but 49 would mean that a confirmed commit was lost.
  EXPECT_GE(frame, lastReported);
  // Keys written in one frame are committed together or not at all.
  EXPECT_EQ(prefs->GetString("frame.text"), std::to_string(frame));
  EXPECT_EQ(prefs->GetFloat("frame.half"), static_cast<float>(frame) * 0.5f);
  EXPECT_EQ(prefs->GetInt("frame.negated"), -frame);
}

// --- Damaged files -----------------------------------------------------------------------------

constexpr const char* kSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
    "PRAGMA user_version = 1;";

// A way to spoil a file, and the words the store must use for that kind of damage. The name also
// serves as the folder name.
struct DamageCase {
  const char* name;
  std::function<void(const fs::path&)> make;
  const char* problem;  // part of the message that says what is wrong
};

std::string RandomBytes(size_t count) {
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(20240611);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
  return bytes;
}

void MakeTruncatedStore(const fs::path& file) {
  {
    // The inner scope commits and closes the store before the file is cut. With 300 values of 100
    // characters it exceeds 30,000 bytes, so half of it still starts with a valid SQLite header
    // but lacks pages, and the store must call it damaged, not a foreign file.
    auto prefs = PlayerPrefs::Open(file);
    for (int i = 0; i < 300; ++i) {
      prefs->SetString("key" + std::to_string(i), std::string(100, 'v'));
    }
  }
  fs::resize_file(file, fs::file_size(file) / 2);
}

// The last two entries are healthy SQLite databases that are still not usable: one has other
// tables, the other sets its version to 1 through the schema and then to -3. They show that
// opening without an SQLite error is not enough to accept a file.
const std::vector<DamageCase>& DamageCases() {
  static const std::vector<DamageCase> cases = {
      {"random bytes", [](const fs::path& f) { WriteBytes(f, RandomBytes(4096)); },
       "is not a database"},
      {"a text file", [](const fs::path& f) { WriteBytes(f, "coins=250\nname=Sam\n"); },
       "is not a database"},
      {"a truncated store", MakeTruncatedStore, "is damaged"},
      {"another program's database",
       [](const fs::path& f) {
         ExecSql(f, "CREATE TABLE scores(x); INSERT INTO scores VALUES(1);");
       },
       "not a Gearbay progress store"},
      {"a negative schema version",
       [](const fs::path& f) { ExecSql(f, std::string(kSchema) + "PRAGMA user_version = -3;"); },
       "schema version -3"},
  };
  return cases;
}

TEST_F(PlayerPrefsTest, DamagedFileIsKeptAsideAndPlayStartsEmpty) {
  for (const DamageCase& test : DamageCases()) {
    SCOPED_TRACE(test.name);
    const fs::path folder = folder_ / test.name;
    const fs::path file = folder / PlayerPrefs::kFileName;
    fs::create_directories(folder);
    test.make(file);
    // Taken before the store touches the file, as the reference for the copy kept aside.
    const std::string damaged = ReadBytes(file);
    {
      log::Capture log;
      auto prefs = PlayerPrefs::Open(file);
      // The truncated store once held key1, so finding it here would mean that rows were salvaged
      // from a damaged file.
      EXPECT_FALSE(prefs->HasKey("key1"));
      EXPECT_TRUE(prefs->saving());
      EXPECT_NE(prefs->OpenProblem().find(file.string()), std::string::npos)
          << prefs->OpenProblem();
      EXPECT_NE(prefs->OpenProblem().find(test.problem), std::string::npos) << prefs->OpenProblem();
      // The log must carry the same message that OpenProblem returns, and carry it once.
      EXPECT_EQ(CountLines(log.text(), prefs->OpenProblem()), 1u) << log.text();
      prefs->SetInt("coins", 3);
      EXPECT_TRUE(prefs->Commit());
    }
    // Checked after the new store has written and closed, so the copy must also have survived the
    // fresh file's commit.
    EXPECT_EQ(ReadBytes(folder / "prefs.sqlite.corrupt-1"), damaged) << "kept byte for byte";
    auto reopened = PlayerPrefs::Open(file);
    EXPECT_EQ(reopened->OpenProblem(), "") << "the fresh file is a healthy store";
    EXPECT_EQ(reopened->GetInt("coins"), 3);
  }
}

TEST_F(PlayerPrefsTest, LaterDamageIsKeptUnderANewNameWithItsCompanions) {
  log::Capture quiet;
  WriteBytes(File(), "first damaged file");
  // The store is a temporary and is gone at the end of the line; opening it has already moved the
  // first damaged file to the name ending in 1.
  PlayerPrefs::Open(File());

  WriteBytes(File(), "second damaged file");
  // The += operator appends to the file name itself, where / would add a path component. A
  // database's log carries the database's name plus -wal, and it has to move along under the
  // matching new name.
  WriteBytes(fs::path(File()) += "-wal", "its log");
  // A later number is already taken. The store must settle on 2, the first free one, and leave
  // this file as it is.
  WriteBytes(folder_ / "prefs.sqlite.corrupt-3", "someone else's file");
  auto prefs = PlayerPrefs::Open(File());
  EXPECT_NE(prefs->OpenProblem().find("prefs.sqlite.corrupt-2"), std::string::npos)
      << prefs->OpenProblem();

  EXPECT_EQ(ReadBytes(folder_ / "prefs.sqlite.corrupt-1"), "first damaged file");
  EXPECT_EQ(ReadBytes(folder_ / "prefs.sqlite.corrupt-2"), "second damaged file");
  EXPECT_EQ(ReadBytes(folder_ / "prefs.sqlite.corrupt-2-wal"), "its log");
  EXPECT_EQ(ReadBytes(folder_ / "prefs.sqlite.corrupt-3"), "someone else's file");
  prefs->SetInt("coins", 1);
  EXPECT_TRUE(prefs->Commit());
}

TEST_F(PlayerPrefsTest, WithNowhereToSaveItKeepsPlayingInMemory) {
  // A plain file stands where a folder is needed, so the path cannot be created. Unlike missing
  // permissions, this stops root too.
  WriteBytes(folder_ / "not-a-folder", "a file where the folder should be");
  const fs::path file = folder_ / "not-a-folder" / PlayerPrefs::kFileName;
  log::Capture log;
  auto prefs = PlayerPrefs::Open(file);
  EXPECT_NE(prefs->OpenProblem().find(file.string()), std::string::npos) << prefs->OpenProblem();
  EXPECT_NE(prefs->OpenProblem().find("cannot be saved for now"), std::string::npos);
  EXPECT_FALSE(prefs->saving());

  // The commits keep failing, yet each new value stays readable, and the log holds a single error
  // for the opening and the three tries together.
  for (int frame = 0; frame < 3; ++frame) {
    prefs->SetInt("frame", frame);
    EXPECT_FALSE(prefs->Commit());
  }
  EXPECT_EQ(prefs->GetInt("frame"), 2);
  EXPECT_EQ(CountLines(log.text(), "error"), 1u) << log.text();

  // With the obstacle gone the next Commit has to create the folder and the file and write the
  // value kept in memory, without the store being opened anew. The read through a second store
  // confirms that it reached the disk.
  fs::remove(folder_ / "not-a-folder");  // the player makes room
  EXPECT_TRUE(prefs->Commit());
  EXPECT_TRUE(prefs->saving());
  prefs.reset();
  EXPECT_EQ(PlayerPrefs::Open(file)->GetInt("frame"), 2);
}

// --- Failed commits ----------------------------------------------------------------------------

TEST_F(PlayerPrefsTest, CommitBlockedByAnotherWriterRetriesAndLogsOnce) {
  auto prefs = PlayerPrefs::Open(File());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock straight away, so the store's commit meets a busy
  // database although this connection writes nothing.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  log::Capture log;
  prefs->SetInt("coins", 10);
  EXPECT_FALSE(prefs->Commit());
  // Changing the value between two failed tries shows that the store retries with the newest value
  // and not with the one it first failed to write; 11 is what must be in the file at the end.
  prefs->SetInt("coins", 11);
  EXPECT_FALSE(prefs->Commit());
  EXPECT_TRUE(prefs->HasPendingWrites());
  EXPECT_EQ(prefs->GetInt("coins"), 11);
  EXPECT_EQ(CountLines(log.text(), "error:"), 1u) << log.text();
  EXPECT_NE(log.text().find(File().string()), std::string::npos) << log.text();

  // Ends the other transaction and with it the lock, so the commit that follows can go through.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(prefs->Commit());
  EXPECT_FALSE(prefs->HasPendingWrites());
  prefs.reset();
  EXPECT_EQ(PlayerPrefs::Open(File())->GetInt("coins"), 11);
}

// Runs in a child process: a file size limit of zero makes every write to disk fail with an I/O
// error, even for root, and must not outlive the test.
void SaveThroughAnIoFailure(const fs::path& file) {
  // The parent sees the child's exit code and its stderr, so failures are reported that way.
  // Leaving through _Exit skips destructors, which could otherwise try one more commit.
  const auto fail = [](const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::_Exit(1);
  };
  signal(SIGXFSZ, SIG_IGN);  // make the kernel refuse the write instead of killing us
  auto prefs = PlayerPrefs::Open(file);
  prefs->SetInt("coins", 1);
  if (!prefs->Commit()) fail("the first commit failed");

  rlimit original{};
  getrlimit(RLIMIT_FSIZE, &original);
  rlimit none = original;
  // Lowers the soft limit and keeps the hard one, because a process without privileges may raise
  // the soft limit again only up to the hard limit.
  none.rlim_cur = 0;
  setrlimit(RLIMIT_FSIZE, &none);
  std::string logged;
  bool failedTwice = false;
  {
    log::Capture log;
    prefs->SetInt("coins", 2);
    // The second Commit runs only if the first one failed, so the result is true just when both
    // did.
    failedTwice = !prefs->Commit() && !prefs->Commit();
    logged = log.text();
  }
  // Put back before any result is judged: if stderr goes to a file, a message written under the
  // zero limit would be refused as well.
  setrlimit(RLIMIT_FSIZE, &original);

  if (!failedTwice) fail("a commit succeeded although nothing could be written");
  if (CountLines(logged, "error:") != 1) fail(("expected one error line, got: " + logged).c_str());
  // A failed commit must leave the change both readable and pending, since the next Commit has
  // nothing else to save it from.
  if (prefs->GetInt("coins") != 2 || !prefs->HasPendingWrites()) fail("the change was dropped");
  if (!prefs->Commit()) fail("the commit after the disk recovered failed");
  prefs.reset();
  if (PlayerPrefs::Open(file)->GetInt("coins") != 2) fail("the retried change was not saved");
  std::_Exit(0);
}

// EXPECT_EXIT runs the function in a child process, so neither the file size limit nor the ignored
// signal reaches the other tests. Success is the exit code 0 set at the function's end.
TEST_F(PlayerPrefsDeathTest, CommitThatHitsAnIoErrorKeepsTheChangeForTheNextTry) {
  EXPECT_EXIT(SaveThroughAnIoFailure(File()), ::testing::ExitedWithCode(0), "");
}

// --- Rows and files this build cannot fully read -------------------------------------------

TEST_F(PlayerPrefsTest, UnreadableRowsAreSkippedAndTheRestKept) {
  struct Case {
    const char* name;
    const char* rows;  // SQL run after the schema and a real "Coins" = 500
    const char* logged;
  };
  // SQLite never treats a blob as equal to a text, so a blob spelling Coins can sit beside the
  // real key despite the primary key. Both orders are tried, because a reader that took the blob
  // for text would keep whichever row came last. The value 5,000,000,000 is beyond the int32
  // maximum of 2,147,483,647.
  const Case cases[] = {
      {"a blob key spelling Coins, before the real one in the table",
       "DELETE FROM prefs; INSERT INTO prefs VALUES(CAST('Coins' AS BLOB), 0, 999999);"
       "INSERT INTO prefs VALUES('Coins', 0, 500);",
       "is a blob, not text"},
      {"a blob key spelling Coins, after the real one",
       "INSERT INTO prefs VALUES(CAST('Coins' AS BLOB), 0, 999999);", "is a blob, not text"},
      {"a float row holding text", "INSERT INTO prefs VALUES('speed', 1, 'fast');",
       "key \"speed\", which has kind float but its value is text"},
      {"an unknown kind", "INSERT INTO prefs VALUES('speed', 9, 1);", "has kind 9"},
      {"an int beyond 32 bits", "INSERT INTO prefs VALUES('speed', 0, 5000000000);",
       "does not fit 32 bits"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const fs::path folder = folder_ / test.name;
    fs::create_directories(folder);
    const fs::path file = folder / PlayerPrefs::kFileName;
    ExecSql(file, std::string(kSchema) + "INSERT INTO prefs VALUES('Coins', 0, 500);" + test.rows);
    {
      log::Capture log;
      auto prefs = PlayerPrefs::Open(file);
      // One bad row is no reason to give up on the file: the store opens without a problem, keeps
      // saving and tells of the row in the log only.
      EXPECT_EQ(prefs->OpenProblem(), "");
      EXPECT_TRUE(prefs->saving());
      EXPECT_EQ(prefs->GetInt("Coins"), 500);
      // The bad row counts as absent; its value is neither converted nor cut down to fit.
      EXPECT_FALSE(prefs->HasKey("speed"));
      EXPECT_EQ(CountLines(log.text(), test.logged), 1u) << log.text();
      // The unreadable row still occupies the key in the table, so this write must replace it, not
      // collide with it. The commit happens when the scope ends.
      prefs->SetInt("speed", 7);  // the game's next write replaces the bad row
      prefs->SetInt("Coins", 1000);
    }
    EXPECT_FALSE(fs::exists(folder / "prefs.sqlite.corrupt-1"));
    log::Capture log;
    auto reopened = PlayerPrefs::Open(file);
    EXPECT_EQ(reopened->GetInt("Coins"), 1000);
    EXPECT_EQ(reopened->GetInt("speed"), 7);
  }
}

TEST_F(PlayerPrefsTest, StoreFromANewerBuildIsReadButNeverWritten) {
  struct Case {
    const char* name;
    const char* sql;
    bool readsCoins;
  };
  // Both files carry a schema version above 1. The first still has the known columns, so its Coins
  // are readable while the row of kind 7 is left out; the second has no prefs table at all, and
  // its reads give defaults.
  const Case cases[] = {
      {"rows this build understands beside ones it does not",
       "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value, "
       "changed INTEGER); PRAGMA user_version = 2;"
       "INSERT INTO prefs VALUES('Coins', 0, 2500, 1); INSERT INTO prefs VALUES('Garage', 7, "
       "x'00', 1);"
       "CREATE TABLE history(at, what);",
       true},
      {"a layout this build cannot read",
       "CREATE TABLE settings(name, data); PRAGMA user_version = 5;", false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const fs::path folder = folder_ / test.name;
    fs::create_directories(folder);
    const fs::path file = folder / PlayerPrefs::kFileName;
    ExecSql(file, test.sql);
    // Noted before the store opens the file, so even a change made by merely opening it would be
    // found.
    const std::string before = ReadBytes(file);
    {
      log::Capture log;
      auto prefs = PlayerPrefs::Open(file);
      EXPECT_NE(prefs->OpenProblem().find("newer"), std::string::npos) << prefs->OpenProblem();
      EXPECT_FALSE(prefs->saving());
      EXPECT_EQ(prefs->GetInt("Coins"), test.readsCoins ? 2500 : 0);
      EXPECT_FALSE(prefs->HasKey("Garage"));
      // The new value must live in memory alone: Commit refuses, and the destructor at the end of
      // the scope must not write it either. That is why the bytes are compared after the scope.
      prefs->SetInt("Coins", 3000);
      EXPECT_FALSE(prefs->Commit());
      EXPECT_EQ(prefs->GetInt("Coins"), 3000) << "play goes on from memory";
    }
    EXPECT_EQ(ReadBytes(file), before) << "the newer build's file is left byte for byte";
    EXPECT_FALSE(fs::exists(folder / "prefs.sqlite.corrupt-1"));
  }
}

// --- A disk that fails, a lock that is held ------------------------------------------------------

class PlayerPrefsFaultTest : public PlayerPrefsTest {
 protected:
  // A store left as a previous session closed it: coins, unlocked levels and a name.
  void SaveProgress() {
    // The store is local, so its destructor commits the three values and closes the file before
    // the caller goes on.
    auto prefs = PlayerPrefs::Open(File());
    prefs->SetInt("Coins", 12000);
    prefs->SetInt("UnlockLevels1", 14);
    prefs->SetString("PlayerName", "Sam");
  }
  // Waits at most 20 ms for a lock to keep the tests quick, and takes the time from now_, so a
  // test reaches the next retry by adding to it. The clock captures the fixture, which the store
  // must therefore not outlive.
  std::unique_ptr<PlayerPrefs> OpenWithClock() {
    auto prefs = PlayerPrefs::Open(File(), {.lockWaitMs = 20});
    prefs->SetClock([this] { return now_; });
    return prefs;
  }
  // A failing disk or a held lock is not damage. Moving the healthy file aside would cost the
  // player the progress in it, so no name in the folder may contain the word.
  void ExpectNothingSetAside() {
    for (const auto& entry : fs::directory_iterator(folder_)) {
      EXPECT_EQ(entry.path().string().find("corrupt"), std::string::npos) << entry.path();
    }
  }

  double now_ = 0;
  // As a member it is installed before the test body opens a store, and it is removed after the
  // body's local stores are closed.
  FaultyDisk disk_;
};

TEST_F(PlayerPrefsFaultTest, FullDiskAtStartKeepsTheFileAndSavesOnceThereIsRoom) {
  // Written while the disk still works, so the fault strikes a healthy file from an earlier
  // session.
  SaveProgress();
  disk_.Set(FaultyDisk::Fault::Full);
  log::Capture log;
  auto prefs = OpenWithClock();
  EXPECT_NE(prefs->OpenProblem().find("playing on with what it holds"), std::string::npos)
      << prefs->OpenProblem();
  EXPECT_FALSE(prefs->saving());
  EXPECT_EQ(prefs->GetInt("Coins"), 12000) << "read without writing a byte";
  EXPECT_EQ(prefs->GetInt("UnlockLevels1"), 14);

  prefs->SetInt("Coins", 12500);  // a level completed while the disk is full
  prefs->SetInt("UnlockLevels1", 15);
  // Twelve tries from 0 to 2.75 s of game time, all of which must fail without losing the two
  // changes.
  for (; now_ < 3; now_ += 0.25) EXPECT_FALSE(prefs->Commit());
  ExpectNothingSetAside();

  disk_.Set(FaultyDisk::Fault::None);
  bool saved = false;
  // Moves the clock in quarter seconds and stops at the first commit that succeeds. None by
  // kRetrySeconds would mean that the store had stopped trying.
  for (double until = now_ + PlayerPrefs::kRetrySeconds; now_ <= until && !saved; now_ += 0.25) {
    saved = prefs->Commit();
  }
  EXPECT_TRUE(saved) << "retried within a second of game time";
  EXPECT_TRUE(prefs->saving());
  // The failed opening and the many failed commits count as one trouble and give one line.
  EXPECT_EQ(CountLines(log.text(), "error:"), 1u) << log.text();
  prefs.reset();

  auto next = PlayerPrefs::Open(File());
  EXPECT_EQ(next->OpenProblem(), "");
  EXPECT_EQ(next->GetInt("Coins"), 12500);
  EXPECT_EQ(next->GetInt("UnlockLevels1"), 15);
  EXPECT_EQ(next->GetString("PlayerName"), "Sam");
}

TEST_F(PlayerPrefsFaultTest, DiskThatFailsDuringPlayLosesNothing) {
  for (FaultyDisk::Fault fault : {FaultyDisk::Fault::Full, FaultyDisk::Fault::Broken}) {
    SCOPED_TRACE(fault == FaultyDisk::Fault::Full ? "full" : "broken");
    // The second round starts by writing 12000 again, so the 12500 found at its end cannot be left
    // over from the first round.
    SaveProgress();
    auto prefs = OpenWithClock();
    ASSERT_TRUE(prefs->saving());
    log::Capture log;
    disk_.Set(fault);
    prefs->SetInt("Coins", 12500);
    EXPECT_FALSE(prefs->Commit());
    EXPECT_FALSE(prefs->saving());
    disk_.Set(FaultyDisk::Fault::None);
    // The disk already works, but no game time has passed since the failure, so the store must not
    // try yet. This keeps a game that commits each frame from hammering a failing disk.
    EXPECT_FALSE(prefs->Commit()) << "the next try waits for the retry clock";
    now_ += PlayerPrefs::kRetrySeconds;
    EXPECT_TRUE(prefs->Commit());
    EXPECT_TRUE(prefs->saving());
    prefs.reset();
    EXPECT_EQ(PlayerPrefs::Open(File())->GetInt("Coins"), 12500);
    ExpectNothingSetAside();
  }
}

// Whatever a session plays while the file cannot be read at all is built on defaults: once the
// file can be read, its values win and only keys it lacks are added.
TEST_F(PlayerPrefsFaultTest, StartWithoutTheFileNeverSetsProgressBack) {
  struct Case {
    const char* name;
    // A pair that starts and ends the trouble. They share the connection pointer, which the lock
    // case opens and closes and the disk case leaves alone.
    std::function<void(sqlite3*&)> block, unblock;
  };
  // In write-ahead mode BEGIN EXCLUSIVE alone still lets others read; the exclusive locking mode
  // is what shuts readers out as well. The UPDATE writes each value back unchanged, so the lock is
  // really used while the player's data stays the same.
  const auto lock = [this](sqlite3*& other) {
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                           "UPDATE prefs SET value = value WHERE key = 'Coins';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(other);
  };
  // Commits first, so no transaction is open when the connection closes and the lock is released
  // with it.
  const auto unlock = [](sqlite3*& other) {
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    other = nullptr;
  };
  const Case cases[] = {
      {"another program holds an exclusive lock", lock, unlock},
      {"the disk fails every read", [this](sqlite3*&) { disk_.Set(FaultyDisk::Fault::Broken); },
       [this](sqlite3*&) { disk_.Set(FaultyDisk::Fault::None); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Clears what the previous case left, so that Energy is again a key the file lacks.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    SaveProgress();
    sqlite3* other = nullptr;
    test.block(other);
    log::Capture log;
    auto prefs = OpenWithClock();
    EXPECT_FALSE(prefs->saving());
    EXPECT_NE(prefs->OpenProblem().find("without what it holds"), std::string::npos)
        << prefs->OpenProblem();
    EXPECT_EQ(prefs->GetInt("Coins"), 0);
    // Reads gave 0 before this, so 500 stands for progress counted from nothing. Were it saved
    // later, it would overwrite the 12000 in the file.
    prefs->SetInt("Coins", 500);  // a first level's reward, on an empty balance
    prefs->SetInt("Energy", 5);   // a key the file does not have
    for (; now_ < 2; now_ += 0.5) EXPECT_FALSE(prefs->Commit());

    test.unblock(other);
    now_ += PlayerPrefs::kRetrySeconds;
    // The first commit after the trouble both reads the file and merges: Coins exists there, so
    // 12000 replaces the session's 500, while Energy is missing and its 5 is added. Later reads in
    // the same session must see the merged values.
    EXPECT_TRUE(prefs->Commit());
    EXPECT_TRUE(prefs->saving());
    EXPECT_EQ(prefs->GetInt("Coins"), 12000) << "the player's real balance is back";
    EXPECT_EQ(prefs->GetString("PlayerName"), "Sam");
    prefs.reset();
    auto next = PlayerPrefs::Open(File());
    EXPECT_EQ(next->GetInt("Coins"), 12000);
    EXPECT_EQ(next->GetInt("UnlockLevels1"), 14);
    EXPECT_EQ(next->GetInt("Energy"), 5);
    ExpectNothingSetAside();
  }
}

// --- Where the file lives ----------------------------------------------------------------------

TEST(PlayerPrefsFolderTest, FollowsXdgDataHomeElseHome) {
  struct Case {
    const char* dataHome;  // nullptr: unset
    const char* expected;
  };
  // A relative XDG_DATA_HOME is ignored just like an unset one, and the folder then comes from
  // HOME. Only an absolute path is followed.
  const Case cases[] = {
      {"/data/home", "/data/home/gearbay"},
      {"relative/ignored", "/home/sam/.local/share/gearbay"},
      {"", "/home/sam/.local/share/gearbay"},
      {nullptr, "/home/sam/.local/share/gearbay"},
  };
  // Copies the value, since the pointer from getenv may no longer hold once setenv has changed the
  // variable. An empty optional remembers that it was not set at all.
  const auto saved = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  // Both are saved before the first setenv, as the environment belongs to the whole process and
  // later tests read it too.
  const std::optional<std::string> savedHome = saved("HOME"), savedData = saved("XDG_DATA_HOME");
  setenv("HOME", "/home/sam", 1);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.dataHome ? test.dataHome : "(unset)");
    if (test.dataHome) {
      setenv("XDG_DATA_HOME", test.dataHome, 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(PlayerPrefs::DefaultFolder(), fs::path(test.expected));
  }
  const auto restore = [](const char* name, const std::optional<std::string>& value) {
    // A variable that did not exist is removed again; setting it to some text instead would leave
    // the environment different from before.
    value ? setenv(name, value->c_str(), 1) : unsetenv(name);
  };
  restore("HOME", savedHome);
  restore("XDG_DATA_HOME", savedData);
}

}  // namespace
}  // namespace gb
