// Everything the game remembers between runs: typed values under text keys, read from memory and
// saved to an SQLite file at the end of every frame that changed something.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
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

  /// Opens or creates the store at `file`, creating missing folders. It always gives a working
  /// store: a damaged file is moved aside and play starts with empty progress, and when no file
  /// can be written at all the store lives in memory only. OpenProblem() says what went wrong.
  static std::unique_ptr<PlayerPrefs> Open(const std::filesystem::path& file);
  /// A store with no file behind it; Commit always succeeds. For tests.
  static std::unique_ptr<PlayerPrefs> InMemory();
  /// $XDG_DATA_HOME/gearbay, else $HOME/.local/share/gearbay.
  static std::filesystem::path DefaultFolder();

  /// Commits what is still pending.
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

  /// Saves every key changed since the last successful commit, all or nothing. Returns true when
  /// nothing was pending or the save went through; on failure the changes stay pending for the
  /// next call, and each kind of failure is logged only once until saving works again.
  bool Commit();
  bool HasPendingWrites() const { return !pending_.empty(); }

  /// Why the file given to Open could not be used as it was; empty when it opened cleanly.
  const std::string& OpenProblem() const { return openProblem_; }

 private:
  using Stored = std::variant<int32_t, float, std::string>;  // index = kind column
  struct Entry {
    Stored value;
    bool pending = false;
  };
  using Map = std::map<std::string, Entry, std::less<>>;

  enum class Backing { Memory, File, Lost };
  struct AttachError {
    bool busy = false;  // another program holds the file; it is not damaged
    std::string what;   // empty: attached
  };
  struct CloseDatabase {
    void operator()(sqlite3* db) const;
  };
  struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const;
  };

  PlayerPrefs(Backing backing, std::filesystem::path file);

  static AttachError Failure(sqlite3* db, int result, const char* doing);
  AttachError Attach();
  AttachError Check(bool& needsSchema);
  AttachError CheckLayout();
  AttachError LoadRows();
  AttachError PrepareForWrites(bool needsSchema);
  void CloseLeavingFileAsIs();
  void StartAfresh(const std::string& problem);
  void GiveUpSaving(const std::string& problem);

  void Store(std::string_view key, Stored value);
  const Stored* Find(std::string_view key) const;
  int WriteRow(const std::string& key, const Stored& value);
  bool CommitFailed(int result);
  void ClearPending();
  void AssertOwnerThread() const;

  Backing backing_;
  std::filesystem::path file_;
  std::string openProblem_;
  Map values_;
  std::vector<Map::iterator> pending_;  // entries with pending set, in the order they changed
  std::set<int> reportedFailures_;      // SQLite primary result codes already logged
  std::thread::id owner_;
  // Declared after db_ so the statement is finalized before the connection closes.
  std::unique_ptr<sqlite3, CloseDatabase> db_;
  std::unique_ptr<sqlite3_stmt, FinalizeStatement> upsert_;
};

}  // namespace gb
