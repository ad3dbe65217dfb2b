// Everything the game remembers between runs: typed values under text keys, read from memory and
// saved to an SQLite file at the end of every frame that changed something. When the file cannot
// be written (a full disk, an I/O error, a read-only folder, a lock held by another program) the
// game plays on from memory, says so through saving(), and retries on the game's clock until the
// changes are saved; only a file that SQLite finds damaged is ever moved aside.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace gb {

class PlayerPrefs {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";
  /// Game seconds between attempts to save while saving fails.
  static constexpr double kRetrySeconds = 1.0;

  struct OpenSettings {
    /// How long opening waits for another program to let go of the file, in real milliseconds.
    /// This is the only wait on the wall clock, and it happens only while the file is locked.
    int lockWaitMs = 1500;
  };

  /// Opens or creates the store at `file`, creating missing folders. It always gives a working
  /// store. A file SQLite calls damaged (not a database, malformed, not our layout) is moved
  /// aside and play starts with empty progress. Any other trouble keeps the file where it is:
  /// the store holds whatever could be read, saving() turns false and later commits retry.
  /// OpenProblem() says what went wrong.
  static std::unique_ptr<PlayerPrefs> Open(const std::filesystem::path& file,
                                           OpenSettings settings);
  static std::unique_ptr<PlayerPrefs> Open(const std::filesystem::path& file) {
    return Open(file, {});
  }
  /// A store with no file behind it; Commit always succeeds. For tests.
  static std::unique_ptr<PlayerPrefs> InMemory();
  /// $XDG_DATA_HOME/gearbay, else $HOME/.local/share/gearbay.
  static std::filesystem::path DefaultFolder();

  /// Commits what is still pending, without waiting for the retry clock.
  ~PlayerPrefs();
  PlayerPrefs(const PlayerPrefs&) = delete;
  PlayerPrefs& operator=(const PlayerPrefs&) = delete;

  // A key holds one value of one type. Reading it as another type gives the default, as if the
  // key were absent; writing it as another type replaces both value and type.
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  bool HasKey(std::string_view key) const;

  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  /// Forgets every key not in `keep` (a progress reset that leaves the settings): at once in
  /// memory, and in the file with the next commit, together with the writes pending then.
  void KeepOnly(std::span<const std::string_view> keep);

  /// Saves every key changed since the last successful commit, all or nothing. Returns true when
  /// the store is saving and nothing is left pending. On failure the changes stay pending; with
  /// a clock set, the next attempt waits kRetrySeconds on it (calls before then return false at
  /// once), without one every call tries again. Each kind of failure is logged once until saving
  /// works again. Cheap when nothing is pending, so the engine calls it every frame.
  bool Commit();
  bool HasPendingWrites() const { return !pending_.empty() || wipePending_; }

  /// The game's unscaled clock, in seconds, that paces the retries.
  void SetClock(std::function<double()> now) { clock_ = std::move(now); }

  /// False while progress cannot be saved: the player is told, and commits keep retrying.
  bool saving() const { return saveProblem_.empty(); }
  /// Why progress cannot be saved right now; empty while saving().
  const std::string& saveProblem() const { return saveProblem_; }
  /// Why the file given to Open could not be used as it was; empty when it opened cleanly.
  const std::string& OpenProblem() const { return openProblem_; }

 private:
  using Stored = std::variant<int32_t, float, std::string>;  // index = kind column
  struct Entry {
    Stored value;
    bool pending = false;
  };
  using Map = std::map<std::string, Entry, std::less<>>;

  enum class Backing { Memory, File };
  // What a look at the file found.
  enum class Verdict {
    Attached,  // open, read and ready for writes
    Damaged,   // SQLite says the file is not a usable store of ours: move it aside
    Newer,     // written by a newer build: read what this build understands, never write
    Unusable,  // healthy as far as we know, but it cannot be read or written right now
  };
  struct AttachResult {
    Verdict verdict = Verdict::Attached;
    std::string what;       // why, for messages; empty when attached
    bool complete = false;  // every row of the file was read
  };
  struct CloseDatabase {
    void operator()(sqlite3* db) const;
  };
  struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const;
  };

  PlayerPrefs(Backing backing, std::filesystem::path file, OpenSettings settings);

  static AttachResult Failure(sqlite3* db, int result, const char* doing);
  AttachResult Connect(Map& rows, int lockWaitMs);
  AttachResult Attach(Map& rows, int lockWaitMs);
  AttachResult Check(sqlite3* db, Map& rows, bool& needsSchema);
  AttachResult CheckLayout(sqlite3* db);
  AttachResult LoadRows(sqlite3* db, Map& rows);
  AttachResult PrepareForWrites(bool needsSchema);
  bool ReadWithoutWriting(Map& rows);
  void CloseLeavingFileAsIs();
  AttachResult StartAfresh(const std::string& problem, Map& rows);
  /// Takes the file's `rows` into memory; `complete` says whether they are all the file holds.
  void Adopt(Map rows, bool complete);
  bool Reattach();
  void CannotSave(const std::string& problem, int kind);
  void SavingAgain();

  void Store(std::string_view key, Stored value);
  const Stored* Find(std::string_view key) const;
  int WriteRow(const std::string& key, const Stored& value);
  bool CommitFailed(int result);
  bool RetryDue();
  void ClearPending();
  void AssertOwnerThread() const;

  Backing backing_;
  std::filesystem::path file_;
  OpenSettings settings_;
  std::string openProblem_;
  std::string saveProblem_;
  // The file can never be written by this build (it came from a newer one); no retries.
  bool neverWrite_ = false;
  // Every value in memory that is not pending is what the file holds. False after a start that
  // could not read the file: once it can be read, the file's values win over this session's.
  bool inSync_ = true;
  Map values_;
  std::vector<Map::iterator> pending_;  // entries with pending set, in the order they changed
  std::set<int> reportedFailures_;      // SQLite primary result codes (or -1) already logged
  std::function<double()> clock_;
  double nextRetry_ = 0;
  bool wipePending_ = false;  // the file's rows go before the pending ones are written
  std::thread::id owner_;
  // Declared after db_ so the statement is finalized before the connection closes.
  std::unique_ptr<sqlite3, CloseDatabase> db_;
  std::unique_ptr<sqlite3_stmt, FinalizeStatement> upsert_;
};

}  // namespace gb
