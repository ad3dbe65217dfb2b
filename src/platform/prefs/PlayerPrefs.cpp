#include "platform/prefs/PlayerPrefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cassert>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <optional>
#include <set>
#include <system_error>

#include "platform/engine/Log.h"

namespace gb {
namespace {

namespace fs = std::filesystem;

// Bumped whenever the table layout changes; a file with a newer number came from a newer build.
constexpr int kSchemaVersion = 1;
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
    "PRAGMA user_version = 1;"
    "COMMIT;";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)";

// The kind column: the index of the value's type in PlayerPrefs::Stored.
enum Kind { kInt = 0, kFloat = 1, kText = 2 };

// Another copy of the game may be in the middle of a commit when this one starts; waiting a
// moment at startup is better than treating a healthy file as unusable.
constexpr int kOpenBusyTimeoutMs = 1000;

// Files SQLite keeps beside a database. They belong to it, so they move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

Statement Prepare(sqlite3* db, const char* sql, int& result) {
  sqlite3_stmt* statement = nullptr;
  result = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  return Statement(statement, &sqlite3_finalize);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
              : std::string();
}

int Primary(int result) { return result & 0xff; }

std::string Quoted(const fs::path& file) { return "\"" + file.string() + "\""; }

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path result = file;
  result += suffix;
  return result;
}

bool Exists(const fs::path& file) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(file, ignored));
}

std::string ErrnoText(int error) { return std::generic_category().message(error); }

// Returns 0 or an errno value. A kept file is never overwritten, even by a race with another
// copy of the game, so the file system itself must refuse to replace the target.
int MoveNoReplace(const fs::path& from, const fs::path& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // Some file systems cannot refuse a replace during rename; a hard link can.
  if (link(from.c_str(), to.c_str()) != 0) return errno;
  return unlink(from.c_str()) == 0 ? 0 : errno;
}

bool KeptNameTaken(const fs::path& kept) {
  if (Exists(kept)) return true;
  for (const char* companion : kCompanions) {
    if (Exists(WithSuffix(kept, companion))) return true;
  }
  return false;
}

// Moves a damaged store and its companions to the first free "<file>.corrupt-N", so the player
// or support can still look at it; nothing is overwritten or deleted.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
  for (int n = 1; n < 100000; ++n) {
    fs::path kept = WithSuffix(file, ".corrupt-" + std::to_string(n));
    if (KeptNameTaken(kept)) continue;
    int result = MoveNoReplace(file, kept);
    if (result == EEXIST) continue;
    if (result != 0) {
      error = ErrnoText(result);
      return std::nullopt;
    }
    for (const char* companion : kCompanions) {
      fs::path from = WithSuffix(file, companion);
      if (!Exists(from)) continue;
      if (int moved = MoveNoReplace(from, WithSuffix(kept, companion)); moved != 0) {
        // A stale log left beside a fresh database would be replayed into it.
        error = "moved it to " + Quoted(kept) + " but not its " + companion +
                " file: " + ErrnoText(moved);
        return std::nullopt;
      }
    }
    return kept;
  }
  error = "every name for a kept copy is taken";
  return std::nullopt;
}

const char* TypeName(int sqliteType) {
  switch (sqliteType) {
    case SQLITE_INTEGER:
      return "an integer";
    case SQLITE_FLOAT:
      return "a real";
    case SQLITE_TEXT:
      return "text";
    case SQLITE_BLOB:
      return "a blob";
    default:
      return "null";
  }
}

// Keys in messages are cut short: a damaged file can hold anything.
std::string KeyForMessage(std::string_view key) {
  constexpr size_t kMaxShown = 40;
  return "\"" + std::string(key.substr(0, kMaxShown)) + (key.size() > kMaxShown ? "...\"" : "\"");
}

float ToFloat(double value) {
  // Converting a double beyond float range is undefined; such a value can only come from a file
  // someone else wrote, and the nearest float is infinity.
  if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
    const float infinity = std::numeric_limits<float>::infinity();
    return value > 0 ? infinity : -infinity;
  }
  return static_cast<float>(value);
}

template <typename T, typename Variant>
const T* As(const Variant* value) {
  return value ? std::get_if<T>(value) : nullptr;
}

// Bitwise for floats: 0.0 and -0.0 are different values to keep, and NaN is the same as NaN.
template <typename Variant>
bool SameValue(const Variant& a, const Variant& b) {
  if (a.index() != b.index()) return false;
  if (const float* x = std::get_if<float>(&a)) {
    return std::bit_cast<uint32_t>(*x) == std::bit_cast<uint32_t>(std::get<float>(b));
  }
  return a == b;
}

// The failure kind under which trouble opening the file is logged once (SQLite's codes are > 0).
constexpr int kAttachFailure = -1;
// A damaged file can hold thousands of bad rows; the log names the first few.
constexpr int kMaxSkipsLogged = 10;

using Value = std::variant<int32_t, float, std::string>;  // index = kind column

// One row as the game wrote it, or nothing with `problem` saying why not. A key that is not text
// is skipped whatever its bytes spell, so a blob "Coins" never stands in for the real one.
std::optional<Value> ReadRow(sqlite3_stmt* row, std::string& problem) {
  if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
    problem = std::string("is ") + TypeName(sqlite3_column_type(row, 0)) + ", not text";
    return std::nullopt;
  }
  const int valueType = sqlite3_column_type(row, 2);
  const int64_t kind =
      sqlite3_column_type(row, 1) == SQLITE_INTEGER ? sqlite3_column_int64(row, 1) : -1;
  const auto wrongValue = [&](const char* kindName) {
    problem = std::string("has kind ") + kindName + " but its value is " + TypeName(valueType);
    return std::nullopt;
  };
  if (kind == kInt) {
    if (valueType != SQLITE_INTEGER) return wrongValue("int");
    const int64_t number = sqlite3_column_int64(row, 2);
    if (number < std::numeric_limits<int32_t>::min() ||
        number > std::numeric_limits<int32_t>::max()) {
      problem = "holds " + std::to_string(number) + ", which does not fit 32 bits";
      return std::nullopt;
    }
    return Value(static_cast<int32_t>(number));
  }
  if (kind == kFloat) {
    // SQLite has no NaN: it stores a NaN as NULL, so NULL reads back as NaN.
    if (valueType == SQLITE_NULL) return Value(std::numeric_limits<float>::quiet_NaN());
    if (valueType == SQLITE_FLOAT) return Value(ToFloat(sqlite3_column_double(row, 2)));
    return wrongValue("float");
  }
  if (kind == kText) {
    if (valueType != SQLITE_TEXT) return wrongValue("text");
    return Value(ColumnText(row, 2));
  }
  problem = "has kind " + ColumnText(row, 1) + ", which is none of 0 (int), 1 (float), 2 (text)";
  return std::nullopt;
}

// Whether the prefs table has these columns, whatever else it has.
bool HasColumns(sqlite3* db, std::initializer_list<std::string_view> wanted) {
  int result = SQLITE_OK;
  Statement columns = Prepare(db, "PRAGMA table_info(prefs)", result);
  if (result != SQLITE_OK) return false;
  std::set<std::string, std::less<>> names;
  while (sqlite3_step(columns.get()) == SQLITE_ROW) names.insert(ColumnText(columns.get(), 1));
  for (std::string_view name : wanted) {
    if (!names.contains(name)) return false;
  }
  return true;
}

}  // namespace

void PlayerPrefs::CloseDatabase::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void PlayerPrefs::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

PlayerPrefs::PlayerPrefs(Backing backing, std::filesystem::path file, OpenSettings settings)
    : backing_(backing),
      file_(std::move(file)),
      settings_(settings),
      owner_(std::this_thread::get_id()) {}

PlayerPrefs::~PlayerPrefs() {
  if (!HasPendingWrites()) return;
  clock_ = nullptr;  // the last chance to save: no waiting for the retry clock
  Commit();
}

std::unique_ptr<PlayerPrefs> PlayerPrefs::InMemory() {
  return std::unique_ptr<PlayerPrefs>(new PlayerPrefs(Backing::Memory, {}, {}));
}

std::unique_ptr<PlayerPrefs> PlayerPrefs::Open(const std::filesystem::path& file,
                                               OpenSettings settings) {
  assert(!file.empty() && "PlayerPrefs::Open needs a file; InMemory() makes a store without one.");
  std::unique_ptr<PlayerPrefs> prefs(new PlayerPrefs(Backing::File, file, settings));
  Map rows;
  const AttachResult result = prefs->Connect(rows, settings.lockWaitMs);
  prefs->Adopt(std::move(rows), result.complete);
  switch (result.verdict) {
    case Verdict::Attached:
      prefs->openProblem_ = result.what;  // set when a damaged file was moved aside
      if (!result.what.empty()) log::error(result.what);
      break;
    case Verdict::Newer:
      prefs->neverWrite_ = true;
      prefs->openProblem_ = "progress store " + Quoted(file) + " " + result.what +
                            "; progress cannot be saved this session (the file is left as it is)";
      prefs->CannotSave(prefs->openProblem_, kAttachFailure);
      break;
    case Verdict::Damaged:
    case Verdict::Unusable:
      prefs->openProblem_ =
          "progress store " + Quoted(file) + " " + result.what + "; " +
          (result.complete ? "playing on with what it holds" : "playing on without what it holds") +
          ", progress cannot be saved for now and saving will be retried";
      prefs->CannotSave(prefs->openProblem_, kAttachFailure);
      break;
  }
  return prefs;
}

std::filesystem::path PlayerPrefs::DefaultFolder() {
  // The XDG base-directory rules say a relative XDG_DATA_HOME is to be ignored.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && dataHome[0] == '/') return fs::path(dataHome) / "gearbay";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return fs::path(home) / ".local" / "share" / "gearbay";
  log::warning("neither XDG_DATA_HOME nor HOME is set; keeping progress in ./gearbay");
  return fs::path("gearbay");
}

PlayerPrefs::AttachResult PlayerPrefs::Failure(sqlite3* db, int result, const char* doing) {
  const std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(result);
  switch (Primary(result)) {
    case SQLITE_NOTADB:
      return {Verdict::Damaged, "is not a database"};
    case SQLITE_CORRUPT:
      return {Verdict::Damaged, "is damaged (" + reason + ")"};
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return {Verdict::Unusable, "is in use by another program (" + reason + ")"};
    default:
      // A full disk, an I/O error, a read-only folder, no memory: the file may well be healthy,
      // and moving it aside would lose the player's progress.
      return {Verdict::Unusable, std::string("could not be ") + doing + " (" + reason + ")"};
  }
}

PlayerPrefs::AttachResult PlayerPrefs::Connect(Map& rows, int lockWaitMs) {
  const bool existed = Exists(file_);
  if (!existed && file_.has_parent_path()) {
    std::error_code error;
    fs::create_directories(file_.parent_path(), error);
    // Nothing exists yet, so nothing can be lost: whatever is played is saved once it can be.
    if (error) return {Verdict::Unusable, "cannot get a folder (" + error.message() + ")", true};
  }
  AttachResult result = Attach(rows, lockWaitMs);
  switch (result.verdict) {
    case Verdict::Attached:
    case Verdict::Newer:
      return result;
    case Verdict::Damaged:
      // A file this open created has nothing in it worth keeping.
      if (!existed) return {Verdict::Unusable, result.what, true};
      return StartAfresh(result.what, rows);
    case Verdict::Unusable:
      if (!existed) result.complete = true;
      if (!result.complete) {
        // Whichever read got further is what the player sees until the file can be read again.
        Map again;
        result.complete = ReadWithoutWriting(again);
        if (result.complete || again.size() > rows.size()) rows = std::move(again);
      }
      return result;
  }
  return result;
}

PlayerPrefs::AttachResult PlayerPrefs::Attach(Map& rows, int lockWaitMs) {
  sqlite3* raw = nullptr;
  const int result =
      sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db_.reset(raw);  // even a failed open hands back a connection to close
  AttachResult attached;
  if (result != SQLITE_OK) {
    attached = Failure(raw, result, "opened");
  } else {
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, lockWaitMs);
    bool needsSchema = false;
    attached = Check(raw, rows, needsSchema);
    if (attached.verdict == Verdict::Attached) {
      AttachResult prepared = PrepareForWrites(needsSchema);
      if (prepared.verdict != Verdict::Attached)
        attached = {prepared.verdict, prepared.what, attached.complete};
    }
  }
  if (attached.verdict != Verdict::Attached) {
    CloseLeavingFileAsIs();
    return attached;
  }
  // Commits run on the main thread every frame: when another program holds the lock, failing at
  // once and retrying later beats stalling the game.
  sqlite3_busy_timeout(raw, 0);
  return attached;
}

// Only reads: a file that turns out bad must be kept exactly as it was found.
PlayerPrefs::AttachResult PlayerPrefs::Check(sqlite3* db, Map& rows, bool& needsSchema) {
  int result = SQLITE_OK;
  {
    Statement check = Prepare(db, "PRAGMA quick_check", result);
    if (result == SQLITE_OK) result = sqlite3_step(check.get());
    if (result != SQLITE_ROW) return Failure(db, result, "read");
    const std::string verdict = ColumnText(check.get(), 0);
    if (verdict != "ok") return {Verdict::Damaged, "is damaged (integrity check: " + verdict + ")"};
  }
  Statement versionQuery = Prepare(db, "PRAGMA user_version", result);
  if (result == SQLITE_OK) result = sqlite3_step(versionQuery.get());
  if (result != SQLITE_ROW) return Failure(db, result, "read");
  const int version = sqlite3_column_int(versionQuery.get(), 0);
  if (version == 0) {
    Statement tables = Prepare(db, "SELECT count(*) FROM sqlite_master", result);
    if (result == SQLITE_OK) result = sqlite3_step(tables.get());
    if (result != SQLITE_ROW) return Failure(db, result, "read");
    if (sqlite3_column_int(tables.get(), 0) != 0) {
      return {Verdict::Damaged, "is not a Gearbay progress store (it holds other tables)"};
    }
    needsSchema = true;  // a new, empty file
    return {Verdict::Attached, "", true};
  }
  if (version < 0) {
    return {Verdict::Damaged,
            "has schema version " + std::to_string(version) + ", which no build writes"};
  }
  if (version > kSchemaVersion) {
    // A newer build may have changed what rows mean or added rules of its own. Reading the rows
    // whose layout is still ours keeps the player's progress on screen; writing nothing keeps
    // the newer build's file exactly as it left it.
    const std::string newer = "has schema version " + std::to_string(version) +
                              ", newer than this build's " + std::to_string(kSchemaVersion);
    if (!HasColumns(db, {"key", "kind", "value"})) {
      return {Verdict::Newer, newer + " and no table this build can read"};
    }
    AttachResult read = LoadRows(db, rows);
    if (read.verdict != Verdict::Attached) return read;
    return {Verdict::Newer, newer, true};
  }
  if (AttachResult layout = CheckLayout(db); layout.verdict != Verdict::Attached) return layout;
  return LoadRows(db, rows);
}

PlayerPrefs::AttachResult PlayerPrefs::CheckLayout(sqlite3* db) {
  int result = SQLITE_OK;
  Statement columns = Prepare(db, "PRAGMA table_info(prefs)", result);
  if (result != SQLITE_OK) return Failure(db, result, "read");
  // Name, declared type and primary-key mark of each column. INSERT OR REPLACE relies on the key
  // being the primary key, and a typed value column would convert what is stored in it.
  std::string layout;
  while ((result = sqlite3_step(columns.get())) == SQLITE_ROW) {
    layout += ColumnText(columns.get(), 1) + ":" + ColumnText(columns.get(), 2);
    if (sqlite3_column_int(columns.get(), 5) != 0) layout += "*";
    layout += " ";
  }
  if (result != SQLITE_DONE) return Failure(db, result, "read");
  if (layout != "key:TEXT* kind:INTEGER value: ") {
    return {Verdict::Damaged,
            "has an unexpected layout (it needs a table prefs(key, kind, value) keyed by key)"};
  }
  return {Verdict::Attached, "", true};
}

// Rows this build cannot read are skipped, each with a log line, and the rest are kept: one bad
// row must not cost the player everything else. A skipped row stays in the file until the game
// writes that key again.
PlayerPrefs::AttachResult PlayerPrefs::LoadRows(sqlite3* db, Map& rows) {
  int result = SQLITE_OK;
  Statement select = Prepare(db, "SELECT key, kind, value FROM prefs", result);
  if (result != SQLITE_OK) return Failure(db, result, "read");
  sqlite3_stmt* row = select.get();
  int skipped = 0;
  while ((result = sqlite3_step(row)) == SQLITE_ROW) {
    std::string problem;
    std::optional<Stored> value = ReadRow(row, problem);
    if (!value) {
      if (++skipped <= kMaxSkipsLogged) {
        log::warning("progress store " + Quoted(file_) + ": skipped the row for key " +
                     KeyForMessage(ColumnText(row, 0)) + ", which " + problem);
      }
      continue;
    }
    rows.insert_or_assign(ColumnText(row, 0), Entry{std::move(*value)});
  }
  if (skipped > kMaxSkipsLogged) {
    log::warning("progress store " + Quoted(file_) + ": skipped " +
                 std::to_string(skipped - kMaxSkipsLogged) + " more rows");
  }
  if (result != SQLITE_DONE) return Failure(db, result, "read");
  return {Verdict::Attached, "", true};
}

PlayerPrefs::AttachResult PlayerPrefs::PrepareForWrites(bool needsSchema) {
  sqlite3* db = db_.get();
  int result = SQLITE_OK;
  // Write-ahead logging: a commit appends to the log and never rewrites the database in place,
  // so a process killed mid-commit leaves the last finished commit intact. With it,
  // synchronous=NORMAL skips the flush to disk on each commit: once COMMIT returns, the data is
  // with the OS and survives the process being killed; only a power cut or OS crash can lose the
  // last few commits, and even that never damages the file. A flush every frame would stall.
  {
    Statement mode = Prepare(db, "PRAGMA journal_mode=WAL", result);
    if (result == SQLITE_OK) result = sqlite3_step(mode.get());
    if (result != SQLITE_ROW) return Failure(db, result, "set up");
    if (const std::string journal = ColumnText(mode.get(), 0); journal != "wal") {
      log::warning("progress store " + Quoted(file_) + " cannot use a write-ahead log (mode is " +
                   journal + "); a crash during a save may lose that save");
    }
  }
  result = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) return Failure(db, result, "set up");
  if (needsSchema) {
    result = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) {
      AttachResult error = Failure(db, result, "set up");
      if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      return error;
    }
  }
  sqlite3_stmt* upsert = nullptr;
  result = sqlite3_prepare_v3(db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
  upsert_.reset(upsert);
  if (result != SQLITE_OK) return Failure(db, result, "set up");
  return {Verdict::Attached, "", true};
}

// For a file that cannot be opened for writing (a full disk cannot even take SQLite's shared
// index beside it): with exclusive locking the index lives in memory, so reading writes nothing.
// Returns true when every row was read.
bool PlayerPrefs::ReadWithoutWriting(Map& rows) {
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  std::unique_ptr<sqlite3, CloseDatabase> db(raw);
  if (opened != SQLITE_OK) return false;
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (sqlite3_exec(raw, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    return false;
  }
  int result = SQLITE_OK;
  Statement versionQuery = Prepare(raw, "PRAGMA user_version", result);
  if (result == SQLITE_OK) result = sqlite3_step(versionQuery.get());
  if (result != SQLITE_ROW || sqlite3_column_int(versionQuery.get(), 0) != kSchemaVersion) {
    return false;
  }
  return LoadRows(raw, rows).verdict == Verdict::Attached;
}

void PlayerPrefs::CloseLeavingFileAsIs() {
  upsert_.reset();
  // Closing normally would checkpoint the log into the database, changing a file that is about
  // to be kept as evidence.
  if (db_) sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  db_.reset();
}

PlayerPrefs::AttachResult PlayerPrefs::StartAfresh(const std::string& problem, Map& rows) {
  const std::string found = "progress store " + Quoted(file_) + " " + problem;
  std::string moveError;
  const std::optional<fs::path> kept = MoveAside(file_, moveError);
  // Nothing in a damaged file can be read, so what is played now is saved once it can be.
  if (!kept)
    return {Verdict::Unusable, problem + "; could not move it aside (" + moveError + ")", true};
  const std::string movedAside = problem + "; kept it as " + Quoted(*kept);
  rows.clear();
  if (AttachResult fresh = Attach(rows, 0); fresh.verdict != Verdict::Attached) {
    return {Verdict::Unusable, movedAside + ", but the new store " + fresh.what, true};
  }
  return {Verdict::Attached,
          found + "; kept it as " + Quoted(*kept) + " and started with empty progress", true};
}

void PlayerPrefs::Adopt(Map rows, bool complete) {
  // After a progress reset the file's rows are due to go: what is in memory is all there is.
  if (wipePending_) rows.clear();
  int replaced = 0;
  for (auto& [key, row] : rows) {
    const auto found = values_.find(key);
    if (found == values_.end()) {
      values_.emplace(key, Entry{std::move(row.value)});
      continue;
    }
    Entry& entry = found->second;
    if (inSync_ && entry.pending) continue;  // this session's change, made on the file's values
    // This session started without the file's values and played on defaults: its values would
    // set the player's progress back, so the file's win.
    if (!SameValue(entry.value, row.value)) ++replaced;
    entry.value = std::move(row.value);
    entry.pending = false;
  }
  // Whatever the file lacks is written to it: nothing played is dropped without need.
  pending_.clear();
  for (auto entry = values_.begin(); entry != values_.end(); ++entry) {
    if (!rows.contains(entry->first)) entry->second.pending = true;
    if (entry->second.pending) pending_.push_back(entry);
  }
  if (replaced > 0) {
    log::warning("progress store " + Quoted(file_) + " can be read again: its values replace " +
                 std::to_string(replaced) + " played on from defaults this session");
  }
  inSync_ = complete;
}

bool PlayerPrefs::Reattach() {
  Map rows;
  const AttachResult result = Connect(rows, 0);
  if (result.verdict == Verdict::Newer) {
    neverWrite_ = true;
    CannotSave("progress store " + Quoted(file_) + " " + result.what +
                   "; progress cannot be saved this session",
               kAttachFailure);
    return false;
  }
  if (result.verdict != Verdict::Attached) {
    CannotSave("progress store " + Quoted(file_) + " " + result.what +
                   "; progress cannot be saved for now and saving will be retried",
               kAttachFailure);
    return false;
  }
  if (!result.what.empty()) log::error(result.what);
  Adopt(std::move(rows), true);
  return true;
}

void PlayerPrefs::CannotSave(const std::string& problem, int kind) {
  saveProblem_ = problem;
  if (clock_) nextRetry_ = clock_() + kRetrySeconds;
  // The engine commits every frame; a full disk must not fill the log as well.
  if (reportedFailures_.insert(kind).second) log::error(problem);
}

void PlayerPrefs::SavingAgain() {
  saveProblem_.clear();
  if (!reportedFailures_.empty()) {
    reportedFailures_.clear();
    log::info("progress is being saved to " + Quoted(file_) + " again");
  }
}

bool PlayerPrefs::RetryDue() {
  if (!clock_) return true;
  const double now = clock_();
  if (now < nextRetry_) return false;
  nextRetry_ = now + kRetrySeconds;
  return true;
}

void PlayerPrefs::AssertOwnerThread() const {
  assert(std::this_thread::get_id() == owner_ &&
         "PlayerPrefs is not thread-safe: use it only from the thread that opened it.");
}

const PlayerPrefs::Stored* PlayerPrefs::Find(std::string_view key) const {
  AssertOwnerThread();
  const auto found = values_.find(key);
  return found == values_.end() ? nullptr : &found->second.value;
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) const {
  const int32_t* value = As<int32_t>(Find(key));
  return value ? *value : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) const {
  const float* value = As<float>(Find(key));
  return value ? *value : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* value = As<std::string>(Find(key));
  return value ? *value : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void PlayerPrefs::SetInt(std::string_view key, int32_t value) { Store(key, value); }

void PlayerPrefs::SetFloat(std::string_view key, float value) { Store(key, value); }

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Store(key, std::string(value));
}

void PlayerPrefs::Store(std::string_view key, Stored value) {
  AssertOwnerThread();
  auto entry = values_.find(key);
  if (entry == values_.end()) {
    entry = values_.emplace(std::string(key), Entry{std::move(value)}).first;
  } else if (SameValue(entry->second.value, value)) {
    return;  // menus rewrite unchanged settings every frame; that need not cost a commit
  } else {
    entry->second.value = std::move(value);
  }
  if (!entry->second.pending) {
    entry->second.pending = true;
    pending_.push_back(entry);
  }
}

void PlayerPrefs::KeepOnly(std::span<const std::string_view> keep) {
  AssertOwnerThread();
  auto kept = [&](const std::string& key) {
    return std::find(keep.begin(), keep.end(), key) != keep.end();
  };
  ClearPending();
  std::erase_if(values_, [&](const auto& entry) { return !kept(entry.first); });
  // The file is emptied and what is kept written back, so one commit does it all or nothing.
  for (auto entry = values_.begin(); entry != values_.end(); ++entry) {
    entry->second.pending = true;
    pending_.push_back(entry);
  }
  wipePending_ = true;
}

bool PlayerPrefs::Commit() {
  AssertOwnerThread();
  if (backing_ == Backing::Memory) {
    ClearPending();
    wipePending_ = false;
    return true;
  }
  if (saving() && !HasPendingWrites()) return true;
  if (neverWrite_) return false;
  if (!saving()) {
    if (!RetryDue()) return false;
    if (!db_ && !Reattach()) return false;
    if (!HasPendingWrites()) {
      SavingAgain();
      return true;
    }
  }
  sqlite3* db = db_.get();
  int result = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) return CommitFailed(result);
  if (wipePending_) {
    result = sqlite3_exec(db, "DELETE FROM prefs", nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) return CommitFailed(result);
  }
  for (const Map::iterator& entry : pending_) {
    result = WriteRow(entry->first, entry->second.value);
    if (result != SQLITE_DONE) return CommitFailed(result);
  }
  result = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) return CommitFailed(result);
  ClearPending();
  wipePending_ = false;
  SavingAgain();
  return true;
}

int PlayerPrefs::WriteRow(const std::string& key, const Stored& value) {
  sqlite3_stmt* upsert = upsert_.get();
  // The texts stay put in values_ until the step below is done, so SQLite need not copy them.
  sqlite3_bind_text64(upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  sqlite3_bind_int(upsert, 2, static_cast<int>(value.index()));
  if (const int32_t* number = std::get_if<int32_t>(&value)) {
    sqlite3_bind_int(upsert, 3, *number);
  } else if (const float* real = std::get_if<float>(&value)) {
    sqlite3_bind_double(upsert, 3, static_cast<double>(*real));  // exact: every float is a double
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_text64(upsert, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  const int result = sqlite3_step(upsert);
  sqlite3_reset(upsert);
  return result;
}

bool PlayerPrefs::CommitFailed(int result) {
  sqlite3* db = db_.get();
  const std::string reason = sqlite3_errmsg(db);  // before the rollback replaces it
  if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  CannotSave("could not save progress to " + Quoted(file_) + " (" + reason +
                 "); the changes are kept in memory and saving will be retried",
             Primary(result));
  return false;
}

void PlayerPrefs::ClearPending() {
  for (const Map::iterator& entry : pending_) entry->second.pending = false;
  pending_.clear();
}

}  // namespace gb
