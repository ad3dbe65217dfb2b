#include "platform/prefs/PlayerPrefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cassert>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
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

}  // namespace

void PlayerPrefs::CloseDatabase::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void PlayerPrefs::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

PlayerPrefs::PlayerPrefs(Backing backing, std::filesystem::path file)
    : backing_(backing), file_(std::move(file)), owner_(std::this_thread::get_id()) {}

PlayerPrefs::~PlayerPrefs() {
  if (HasPendingWrites()) Commit();
}

std::unique_ptr<PlayerPrefs> PlayerPrefs::InMemory() {
  return std::unique_ptr<PlayerPrefs>(new PlayerPrefs(Backing::Memory, {}));
}

std::unique_ptr<PlayerPrefs> PlayerPrefs::Open(const std::filesystem::path& file) {
  assert(!file.empty() && "PlayerPrefs::Open needs a file; InMemory() makes a store without one.");
  std::unique_ptr<PlayerPrefs> prefs(new PlayerPrefs(Backing::File, file));
  const bool existed = Exists(file);
  if (!existed && file.has_parent_path()) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error) {
      prefs->GiveUpSaving("cannot create the folder for progress store " + Quoted(file) + " (" +
                          error.message() + ")");
      return prefs;
    }
  }
  AttachError error = prefs->Attach();
  if (error.what.empty()) return prefs;
  std::string problem = "progress store " + Quoted(file) + " " + error.what;
  // A busy file is healthy, and a file this open created has nothing in it worth keeping.
  if (error.busy || !existed) {
    prefs->GiveUpSaving(problem);
  } else {
    prefs->StartAfresh(problem);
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

PlayerPrefs::AttachError PlayerPrefs::Failure(sqlite3* db, int result, const char* doing) {
  const std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(result);
  switch (Primary(result)) {
    case SQLITE_NOTADB:
      return {false, "is not a database"};
    case SQLITE_CORRUPT:
      return {false, "is damaged (" + reason + ")"};
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return {true, "is in use by another program (" + reason + ")"};
    default:
      return {false, std::string("could not be ") + doing + " (" + reason + ")"};
  }
}

PlayerPrefs::AttachError PlayerPrefs::Attach() {
  sqlite3* raw = nullptr;
  const int result =
      sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db_.reset(raw);  // even a failed open hands back a connection to close
  AttachError error;
  if (result != SQLITE_OK) {
    error = Failure(raw, result, "opened");
  } else {
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kOpenBusyTimeoutMs);
    bool needsSchema = false;
    error = Check(needsSchema);
    if (error.what.empty()) error = PrepareForWrites(needsSchema);
  }
  if (!error.what.empty()) {
    CloseLeavingFileAsIs();
    values_.clear();
    return error;
  }
  // Commits run on the main thread every frame: when another program holds the lock, failing at
  // once and retrying next frame beats stalling the game.
  sqlite3_busy_timeout(raw, 0);
  return {};
}

// Only reads: a file that turns out bad must be kept exactly as it was found.
PlayerPrefs::AttachError PlayerPrefs::Check(bool& needsSchema) {
  sqlite3* db = db_.get();
  int result = SQLITE_OK;
  {
    Statement check = Prepare(db, "PRAGMA quick_check", result);
    if (result == SQLITE_OK) result = sqlite3_step(check.get());
    if (result != SQLITE_ROW) return Failure(db, result, "read");
    const std::string verdict = ColumnText(check.get(), 0);
    if (verdict != "ok") return {false, "is damaged (integrity check: " + verdict + ")"};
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
      return {false, "is not a Gearbay progress store (it holds other tables)"};
    }
    needsSchema = true;  // a new, empty file
    return {};
  }
  if (version != kSchemaVersion) {
    return {false, "has schema version " + std::to_string(version) +
                       ", but this build reads only " + std::to_string(kSchemaVersion) +
                       " (written by a newer version?)"};
  }
  if (AttachError error = CheckLayout(); !error.what.empty()) return error;
  return LoadRows();
}

PlayerPrefs::AttachError PlayerPrefs::CheckLayout() {
  sqlite3* db = db_.get();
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
    return {false,
            "has an unexpected layout (it needs a table prefs(key, kind, value) keyed by key)"};
  }
  return {};
}

PlayerPrefs::AttachError PlayerPrefs::LoadRows() {
  sqlite3* db = db_.get();
  int result = SQLITE_OK;
  Statement rows = Prepare(db, "SELECT key, kind, value FROM prefs", result);
  if (result != SQLITE_OK) return Failure(db, result, "read");
  sqlite3_stmt* row = rows.get();
  while ((result = sqlite3_step(row)) == SQLITE_ROW) {
    const std::string key = ColumnText(row, 0);
    const auto badRow = [&](const std::string& what) -> AttachError {
      return {false, "holds a bad row: key " + KeyForMessage(key) + " " + what};
    };
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return badRow("is not text");
    const int valueType = sqlite3_column_type(row, 2);
    const int64_t kind =
        sqlite3_column_type(row, 1) == SQLITE_INTEGER ? sqlite3_column_int64(row, 1) : -1;
    const auto wrongValue = [&](const char* kindName) {
      return badRow(std::string("has kind ") + kindName + " but its value is " +
                    TypeName(valueType));
    };
    Stored value;
    if (kind == kInt) {
      if (valueType != SQLITE_INTEGER) return wrongValue("int");
      const int64_t number = sqlite3_column_int64(row, 2);
      if (number < std::numeric_limits<int32_t>::min() ||
          number > std::numeric_limits<int32_t>::max()) {
        return badRow("holds " + std::to_string(number) + ", which does not fit 32 bits");
      }
      value = static_cast<int32_t>(number);
    } else if (kind == kFloat) {
      // SQLite has no NaN: it stores a NaN as NULL, so NULL reads back as NaN.
      if (valueType == SQLITE_NULL) {
        value = std::numeric_limits<float>::quiet_NaN();
      } else if (valueType == SQLITE_FLOAT) {
        value = ToFloat(sqlite3_column_double(row, 2));
      } else {
        return wrongValue("float");
      }
    } else if (kind == kText) {
      if (valueType != SQLITE_TEXT) return wrongValue("text");
      value = ColumnText(row, 2);
    } else {
      return badRow("has kind " + ColumnText(row, 1) + ", which is none of 0 (int), 1 (float), " +
                    "2 (text)");
    }
    values_.insert_or_assign(key, Entry{std::move(value)});
  }
  if (result != SQLITE_DONE) return Failure(db, result, "read");
  return {};
}

PlayerPrefs::AttachError PlayerPrefs::PrepareForWrites(bool needsSchema) {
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
      AttachError error = Failure(db, result, "set up");
      if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      return error;
    }
  }
  sqlite3_stmt* upsert = nullptr;
  result = sqlite3_prepare_v3(db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
  upsert_.reset(upsert);
  if (result != SQLITE_OK) return Failure(db, result, "set up");
  return {};
}

void PlayerPrefs::CloseLeavingFileAsIs() {
  upsert_.reset();
  // Closing normally would checkpoint the log into the database, changing a file that is about
  // to be kept as evidence.
  if (db_) sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  db_.reset();
}

void PlayerPrefs::StartAfresh(const std::string& problem) {
  std::string moveError;
  const std::optional<fs::path> kept = MoveAside(file_, moveError);
  if (!kept) {
    GiveUpSaving(problem + "; could not move it aside (" + moveError + ")");
    return;
  }
  const std::string movedAside = problem + "; kept it as " + Quoted(*kept);
  if (AttachError fresh = Attach(); !fresh.what.empty()) {
    GiveUpSaving(movedAside + ", but the new store " + fresh.what);
    return;
  }
  openProblem_ = movedAside + " and started with empty progress";
  log::error(openProblem_);
}

void PlayerPrefs::GiveUpSaving(const std::string& problem) {
  CloseLeavingFileAsIs();
  values_.clear();
  pending_.clear();
  backing_ = Backing::Lost;
  openProblem_ = problem + "; progress will not be saved this session";
  log::error(openProblem_);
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

bool PlayerPrefs::Commit() {
  AssertOwnerThread();
  if (pending_.empty()) return true;
  switch (backing_) {
    case Backing::Memory:
      ClearPending();
      return true;
    case Backing::Lost:
      return false;  // Open already said progress will not be saved
    case Backing::File:
      break;
  }
  sqlite3* db = db_.get();
  int result = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) return CommitFailed(result);
  for (const Map::iterator& entry : pending_) {
    result = WriteRow(entry->first, entry->second.value);
    if (result != SQLITE_DONE) return CommitFailed(result);
  }
  result = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) return CommitFailed(result);
  ClearPending();
  if (!reportedFailures_.empty()) {
    reportedFailures_.clear();
    log::info("progress is being saved to " + Quoted(file_) + " again");
  }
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
  // The engine commits every frame; a full disk must not fill the log as well.
  if (reportedFailures_.insert(Primary(result)).second) {
    log::error("could not save progress to " + Quoted(file_) + " (" + reason +
               "); the changes are kept in memory and saving will be retried");
  }
  return false;
}

void PlayerPrefs::ClearPending() {
  for (const Map::iterator& entry : pending_) entry->second.pending = false;
  pending_.clear();
}

}  // namespace gb
