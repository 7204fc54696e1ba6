#include "engine/prefs/SqlitePreferenceStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/prefs/WalCopy.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// How long opening waits for a lock another process holds on the save before it leaves the file for this run.
constexpr int kOpenBusyTimeoutMs = 2000;
// How long a flush waits for such a lock before it fails and leaves the changes pending.
constexpr int kFlushBusyTimeoutMs = 100;

constexpr const char* kCreateTableSql =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";
constexpr const char* kUpsertSql =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

Statement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  return Statement(statement);
}

// Steps a statement that returns no rows and readies it for the next use.
bool Run(sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE;
}

std::string ErrorOf(sqlite3* db) { return sqlite3_errmsg(db); }

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

std::array<fs::path, 3> FileWithCompanions(const fs::path& file) {
  return {file, fs::path(file.string() + "-wal"), fs::path(file.string() + "-shm")};
}

std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Renames the file and its -wal and -shm files with one suffix no earlier copy uses, and logs where they went.
// False when any rename failed: then nothing may start on the old name, or it would replay a stale -wal.
// A suffix of the kind and the UTC time that none of the paths carries yet, so no earlier copy is ever overwritten.
template <typename Paths>
std::string UnusedSuffix(const Paths& paths, const std::string& kind) {
  const std::string stamp = "." + kind + "-" + UtcStamp();
  std::string suffix = stamp;
  for (int copy = 2;; ++copy) {
    bool taken = false;
    for (const fs::path& path : paths) taken = taken || Exists(path.string() + suffix);
    if (!taken) return suffix;
    suffix = stamp + "-" + std::to_string(copy);
  }
}

bool MoveAside(const fs::path& file, const std::string& problem) {
  const auto files = FileWithCompanions(file);
  const std::string suffix = UnusedSuffix(files, "corrupt");
  std::vector<std::string> companions;
  for (const fs::path& path : files) {
    if (!Exists(path)) continue;
    std::error_code error;
    fs::rename(path, path.string() + suffix, error);
    if (error) {
      Log::Error("Preferences file \"" + file.string() + "\" " + problem + ", but \"" + path.string() +
                 "\" cannot be moved aside (" + error.message() + ")");
      return false;
    }
    if (path != file) companions.push_back(path.string().substr(file.string().size()));
  }
  std::string message = "Preferences file \"" + file.string() + "\" " + problem + "; moved it to \"" + file.string() +
                        suffix + "\"";
  if (companions.size() == 1) message += ", its " + companions[0] + " file likewise,";
  if (companions.size() == 2) message += ", its " + companions[0] + " and " + companions[1] + " files likewise,";
  Log::Error(message + " and started a fresh store");
  return true;
}

// The integrity check's findings on one short line.
std::string Summarize(std::string_view findings) {
  constexpr size_t kShownChars = 160;
  std::string line;
  for (char c : findings.substr(0, kShownChars)) line += c == '\n' ? std::string("; ") : std::string(1, c);
  return findings.size() > kShownChars ? line + "..." : line;
}

std::optional<int64_t> ParseInteger(std::string_view text) {
  int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string_view ColumnText(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return text == nullptr ? std::string_view() : std::string_view(text, sqlite3_column_bytes(row, column));
}

// An integer from any storage class that holds one exactly: INTEGER, a whole REAL, or decimal TEXT.
std::optional<int64_t> ReadInteger(sqlite3_stmt* row, int column) {
  switch (sqlite3_column_type(row, column)) {
    case SQLITE_INTEGER:
      return sqlite3_column_int64(row, column);
    case SQLITE_FLOAT: {
      double value = sqlite3_column_double(row, column);
      if (value >= -0x1p63 && value < 0x1p63 && std::trunc(value) == value) return static_cast<int64_t>(value);
      return std::nullopt;
    }
    case SQLITE_TEXT:
      return ParseInteger(ColumnText(row, column));
    default:
      return std::nullopt;
  }
}

// A finite float from REAL (within float range), an INTEGER that a float holds exactly, or decimal TEXT. No amount
// the game keeps is infinite or NaN, so such a value is as unreadable as one out of range.
std::optional<float> ReadFloat(sqlite3_stmt* row, int column) {
  switch (sqlite3_column_type(row, column)) {
    case SQLITE_FLOAT: {
      double value = sqlite3_column_double(row, column);
      if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
      return static_cast<float>(value);
    }
    case SQLITE_INTEGER: {
      int64_t value = sqlite3_column_int64(row, column);
      auto asFloat = static_cast<float>(value);
      if (asFloat >= -0x1p63f && asFloat < 0x1p63f && static_cast<int64_t>(asFloat) == value) return asFloat;
      return std::nullopt;
    }
    case SQLITE_TEXT: {
      std::string_view text = ColumnText(row, column);
      float value = 0.0f;
      auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
      if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
      return value;
    }
    default:
      return std::nullopt;
  }
}

// How a stored value looks, for the warning about an entry that does not read.
std::string DescribeColumn(sqlite3_stmt* row, int column) {
  constexpr size_t kShownChars = 40;
  switch (sqlite3_column_type(row, column)) {
    case SQLITE_INTEGER:
      return std::to_string(sqlite3_column_int64(row, column));
    case SQLITE_FLOAT: {
      char text[32];
      auto end = std::to_chars(text, text + sizeof text, sqlite3_column_double(row, column)).ptr;
      return std::string(text, end);
    }
    case SQLITE_TEXT: {
      std::string_view text = ColumnText(row, column);
      std::string shown = "\"";
      shown.append(text.substr(0, kShownChars));
      shown += text.size() > kShownChars ? "\"..." : "\"";
      return shown;
    }
    case SQLITE_BLOB:
      return "a blob of " + std::to_string(sqlite3_column_bytes(row, column)) + " bytes";
    default:
      return "null";
  }
}

void WarnMemoryOnly(const fs::path& file, const std::string& problem) {
  Log::Error("Preferences cannot be saved: \"" + file.string() + "\" " + problem +
             "; the game runs on memory only and this session's changes will be lost");
}

// The URI that opens the file as one nobody changes while it is read.
std::string ImmutableFileUri(const fs::path& file) {
  std::string uri = "file:";
  for (unsigned char c : file.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?immutable=1";
}

// Only these errors speak of the file's content; a lock, an I/O error, a missing permission or memory may pass, and
// a file that was merely out of reach must never be replaced.
bool ProvesUnreadable(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Whether the path holds something that is no regular file (a folder, a FIFO, a device): SQLite could hang on it.
bool IsNotRegular(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  return fs::exists(status) && !fs::is_regular_file(status);
}

// A -wal or -shm that is no regular file cannot hold anything of the save, so it alone is moved aside; false
// (logged) when one cannot be moved.
bool MoveOddCompanionsAside(const fs::path& file) {
  const auto files = FileWithCompanions(file);
  for (size_t i = 1; i < files.size(); ++i) {
    const fs::path& path = files[i];
    if (!IsNotRegular(path)) continue;
    const fs::path aside = path.string() + UnusedSuffix(std::array<fs::path, 1>{path}, "corrupt");
    std::error_code error;
    fs::rename(path, aside, error);
    if (error) {
      Log::Error("Preferences file \"" + file.string() + "\" has a companion \"" + path.string() +
                 "\" that is not a regular file and cannot be moved aside (" + error.message() + ")");
      return false;
    }
    Log::Error("Preferences file \"" + file.string() + "\" had a companion \"" + path.string() +
               "\" that is not a regular file; moved it to \"" + aside.string() + "\"");
  }
  return true;
}

}  // namespace

// Why a file could not be opened as the store; only a file whose content proved unreadable is moved aside.
struct OpenProblem {
  std::string text;
  bool unreadable = false;
};

struct SqlitePreferenceStore::Connection {
  // Declared first so it closes last, after every statement is finalized.
  Database db;
  Statement begin, commit, rollback, upsert, remove, removeAll;
  std::vector<std::pair<std::string, Value>> loaded;  // every row read at open, for the store to take over
  fs::path file;
  std::string lastError;  // why the last write failed

  // Opens and checks the file and reads every row; null with the problem described when the file is unusable.
  // A read-only connection only loads: it prepares no writes and creates nothing.
  static std::unique_ptr<Connection> Open(const fs::path& file, bool readOnly, OpenProblem& problem);
  enum class Shape { Expected, Missing, Other };
  std::optional<Shape> TableShape();
  bool ReadRows();
  // Keeps the copy of the -wal beside the file, and says so, when committed frames in it were not recovered.
  void CheckWalRecovery(const fs::path& file, WalCopy& copy);
  bool Upsert(const std::string& key, const Value& value);
  static Value ReadValue(std::string_view kind, sqlite3_stmt* row, int column);
};

std::unique_ptr<SqlitePreferenceStore::Connection> SqlitePreferenceStore::Connection::Open(const fs::path& file,
                                                                                          bool readOnly,
                                                                                          OpenProblem& problem) {
  auto connection = std::make_unique<Connection>();
  connection->file = file;
  sqlite3* raw = nullptr;
  int rc = SQLITE_OK;
  if (!readOnly) {
    rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  } else if (std::error_code error; fs::file_size(file.string() + "-wal", error) > 0 && !error) {
    rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  } else {
    // Without a -wal that holds frames the file holds everything, and no index of the log can be made in a folder that cannot be
    // written: read it as it stands.
    rc = sqlite3_open_v2(ImmutableFileUri(file).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  }
  connection->db.reset(raw);
  if (rc != SQLITE_OK) {
    problem = {"cannot be opened (" + (raw ? ErrorOf(raw) : std::string(sqlite3_errstr(rc))) + ")",
               ProvesUnreadable(raw ? sqlite3_extended_errcode(raw) : rc)};
    return nullptr;
  }
  sqlite3* db = raw;
  auto fail = [&](const std::string& what) {
    problem = {what + " (" + ErrorOf(db) + ")", ProvesUnreadable(sqlite3_extended_errcode(db))};
    return nullptr;
  };
  // Until the file has passed its checks, closing must leave a damaged -wal exactly as found.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);

  // Synchronous first: a new file's switch to the log then waits on the disk once, not at every step.
  if (sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK)
    return fail("cannot be read");
  // A file that cannot be written (its header says so, or the system refuses) still loads; its flushes report it.
  if (!readOnly && sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK &&
      (sqlite3_errcode(db) & 0xff) != SQLITE_READONLY)
    return fail("cannot be read");

  Statement check = Prepare(db, "PRAGMA integrity_check");
  rc = check ? sqlite3_step(check.get()) : SQLITE_ERROR;
  if (rc != SQLITE_ROW) return fail("cannot be checked");
  std::string verdict(ColumnText(check.get(), 0));
  check.reset();
  if (verdict != "ok") {
    problem = {"failed the integrity check (" + Summarize(verdict) + ")", true};
    return nullptr;
  }

  const std::optional<Shape> shape = connection->TableShape();
  if (!shape) return fail("cannot be read");
  if (*shape == Shape::Other) {
    problem = {"holds a prefs table of another shape", true};
    return nullptr;
  }
  if (*shape == Shape::Expected && !connection->ReadRows()) return fail("cannot be read");
  if (readOnly) return connection;

  if (*shape == Shape::Missing && sqlite3_exec(db, kCreateTableSql, nullptr, nullptr, nullptr) != SQLITE_OK)
    return fail("cannot be written");
  connection->begin = Prepare(db, "BEGIN IMMEDIATE");
  connection->commit = Prepare(db, "COMMIT");
  connection->rollback = Prepare(db, "ROLLBACK");
  connection->upsert = Prepare(db, kUpsertSql);
  connection->remove = Prepare(db, "DELETE FROM prefs WHERE key = ?1");
  connection->removeAll = Prepare(db, "DELETE FROM prefs");
  if (!connection->begin || !connection->commit || !connection->rollback || !connection->upsert ||
      !connection->remove || !connection->removeAll)
    return fail("cannot be used");
  sqlite3_busy_timeout(db, kFlushBusyTimeoutMs);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return connection;
}

// A missing table is fine (it is created); one with other columns is not ours to rewrite. Null when unreadable.
std::optional<SqlitePreferenceStore::Connection::Shape> SqlitePreferenceStore::Connection::TableShape() {
  struct Column {
    std::string_view name, type;
    int notNull, primaryKey;
  };
  constexpr std::array<Column, 3> kExpected = {
      Column{"key", "TEXT", 1, 1}, Column{"type", "TEXT", 1, 0}, Column{"value", "", 0, 0}};
  Statement columns =
      Prepare(db.get(), "SELECT name, upper(type), \"notnull\", pk FROM pragma_table_info('prefs') ORDER BY cid");
  if (!columns) return std::nullopt;
  size_t count = 0;
  bool matches = true;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
    if (count == kExpected.size()) {
      matches = false;
      break;
    }
    const Column& expected = kExpected[count++];
    matches = matches && ColumnText(columns.get(), 0) == expected.name &&
              ColumnText(columns.get(), 1) == expected.type &&
              sqlite3_column_int(columns.get(), 2) == expected.notNull &&
              sqlite3_column_int(columns.get(), 3) == expected.primaryKey;
  }
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return std::nullopt;
  if (count == 0) return Shape::Missing;
  return matches && count == kExpected.size() ? Shape::Expected : Shape::Other;
}

void SqlitePreferenceStore::Connection::CheckWalRecovery(const fs::path& file, WalCopy& copy) {
  // A passive checkpoint waits for no one; what it reports as the log's size is what recovery took from it.
  int recoveredFrames = 0, checkpointed = 0;
  const bool known = sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &recoveredFrames,
                                               &checkpointed) == SQLITE_OK;
  // How many commits were lost; -1 when the log's header is too damaged to count them.
  const int lost = known ? copy.CommitsAfter(recoveredFrames).value_or(-1) : -1;
  if (lost == 0) return;
  const std::string checkError = known ? std::string() : ErrorOf(db.get());
  const fs::path log = file.string() + "-wal";
  const fs::path kept = log.string() + UnusedSuffix(std::array<fs::path, 1>{log}, "unrecovered");
  if (!copy.KeepAs(kept)) return;
  std::string what = "changes it had committed";
  if (lost > 0) what = std::to_string(lost) + (lost == 1 ? " change" : " changes") + " it had committed";
  if (!known) what = "changes whose recovery could not be checked (" + checkError + ")";
  Log::Error("Preferences log \"" + log.string() + "\" is damaged: " + what +
             " were not recovered and the save goes on without them; the log as found is kept at \"" + kept.string() +
             "\"");
}

bool SqlitePreferenceStore::Connection::ReadRows() {
  Statement rows = Prepare(db.get(), "SELECT key, type, value FROM prefs");
  if (!rows) return false;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    std::string key(ColumnText(rows.get(), 0));
    loaded.emplace_back(std::move(key), ReadValue(ColumnText(rows.get(), 1), rows.get(), 2));
  }
  return rc == SQLITE_DONE;
}

// Rows that do not read as their kind are kept as found; only the next write of their key replaces them.
PreferenceStore::Value SqlitePreferenceStore::Connection::ReadValue(std::string_view kind, sqlite3_stmt* row,
                                                                    int column) {
  std::optional<PrefType> type = ParsePrefType(kind);
  if (type) {
    switch (*type) {
      case PrefType::Int:
        if (auto value = ReadInteger(row, column); value && std::in_range<int32_t>(*value))
          return static_cast<int32_t>(*value);
        break;
      case PrefType::Long:
        if (auto value = ReadInteger(row, column)) return *value;
        break;
      case PrefType::Bool:
        if (auto value = ReadInteger(row, column); value && (*value == 0 || *value == 1)) return *value == 1;
        break;
      case PrefType::Float:
        if (auto value = ReadFloat(row, column)) return *value;
        break;
      case PrefType::String:
        if (sqlite3_column_type(row, column) == SQLITE_TEXT) return std::string(ColumnText(row, column));
        break;
    }
  }
  return UnreadableValue{std::string(kind), DescribeColumn(row, column)};
}

bool SqlitePreferenceStore::Connection::Upsert(const std::string& key, const Value& value) {
  // Only loading makes unreadable entries, and loading never makes a key pending.
  if (std::holds_alternative<UnreadableValue>(value)) return true;
  sqlite3_stmt* statement = upsert.get();
  std::string_view kind = PrefTypeName(static_cast<PrefType>(value.index()));
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_text(statement, 2, kind.data(), static_cast<int>(kind.size()), SQLITE_STATIC);
  char nanText[8];
  std::visit(
      [&](const auto& typed) {
        using T = std::decay_t<decltype(typed)>;
        if constexpr (std::is_same_v<T, float>) {
          // SQLite stores a NaN REAL as NULL, so NaN goes in as text: the warning that refuses it at load shows it.
          if (std::isnan(typed)) {
            auto end = std::to_chars(nanText, nanText + sizeof nanText, typed).ptr;
            sqlite3_bind_text(statement, 3, nanText, static_cast<int>(end - nanText), SQLITE_STATIC);
          } else {
            sqlite3_bind_double(statement, 3, typed);
          }
        } else if constexpr (std::is_same_v<T, std::string>) {
          sqlite3_bind_text(statement, 3, typed.data(), static_cast<int>(typed.size()), SQLITE_STATIC);
        } else if constexpr (std::is_integral_v<T>) {
          sqlite3_bind_int64(statement, 3, static_cast<int64_t>(typed));
        }
      },
      value);
  return Run(statement);
}

SqlitePreferenceStore::SqlitePreferenceStore(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() { Flush(); }

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const fs::path& dataDir) {
  const fs::path file = dataDir / kFileName;
  auto memoryOnly = [] { return std::unique_ptr<SqlitePreferenceStore>(new SqlitePreferenceStore(nullptr)); };

  std::error_code error;
  fs::create_directories(dataDir, error);
  if (error) {
    WarnMemoryOnly(file, "cannot be created, its folder cannot be made (" + error.message() + ")");
    return memoryOnly();
  }
  // The system's own answer: it knows read-only mounts and immutable folders, which hold even for root.
  const bool folderWritable = access(dataDir.c_str(), W_OK) == 0;
  if (!folderWritable && !Exists(file)) {
    WarnMemoryOnly(file, "cannot be created, its folder cannot be written");
    return memoryOnly();
  }

  bool hadFiles = false;
  for (const fs::path& path : FileWithCompanions(file)) hadFiles = hadFiles || Exists(path);
  OpenProblem problem;
  std::unique_ptr<Connection> connection;
  std::optional<WalCopy> walCopy;
  if (!MoveOddCompanionsAside(file)) {
    WarnMemoryOnly(file, "cannot be opened safely; the file is left as it is");
    return memoryOnly();
  }
  if (IsNotRegular(file)) {
    problem = {"is not a regular file", true};
  } else {
    if (folderWritable) walCopy.emplace(file);
    connection = Connection::Open(file, !folderWritable, problem);
  }
  if (!connection && hadFiles && problem.unreadable) {
    walCopy.reset();
    if (!MoveAside(file, problem.text)) {
      WarnMemoryOnly(file, "cannot be replaced");
      return memoryOnly();
    }
    connection = Connection::Open(file, false, problem);
  }
  if (!connection) {
    WarnMemoryOnly(file, problem.text + (hadFiles ? "; the file is left as it is" : ""));
    return memoryOnly();
  }
  if (walCopy && walCopy->Taken()) connection->CheckWalRecovery(file, *walCopy);

  std::vector<std::pair<std::string, Value>> loaded = std::move(connection->loaded);
  // Read-only, the save is loaded and then played on memory: nothing can be written beside it.
  if (!folderWritable) {
    Log::Warning("Preferences file \"" + file.string() +
                 "\" is in a folder that cannot be written; it is loaded read-only and this session's changes will "
                 "not be kept");
    connection.reset();
  }
  std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(std::move(connection)));
  for (auto& [key, value] : loaded) store->Load(std::move(key), std::move(value));
  return store;
}

bool SqlitePreferenceStore::Persist(const PendingChanges& changes) {
  // Running on memory only: the open already said this session's changes will not last.
  if (!connection_) return true;
  auto write = [&](Connection& connection) {
    bool ok = Run(connection.begin.get());
    if (ok && changes.deleteAll) ok = Run(connection.removeAll.get());
    for (auto key = changes.keys.begin(); ok && key != changes.keys.end(); ++key) {
      if (const Value* value = Find(*key)) {
        ok = connection.Upsert(*key, *value);
      } else {
        sqlite3_bind_text(connection.remove.get(), 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
        ok = Run(connection.remove.get());
      }
    }
    if (ok) ok = Run(connection.commit.get());
    if (!ok) {
      connection.lastError = ErrorOf(connection.db.get());
      if (!sqlite3_get_autocommit(connection.db.get())) Run(connection.rollback.get());
    }
    return ok;
  };

  bool ok = write(*connection_);
  // A file SQLite could only open read-only stays so for that connection; a fresh one finds out whether whatever
  // kept it from being written (an immutable flag, say) has gone.
  if (!ok && sqlite3_db_readonly(connection_->db.get(), "main") == 1) {
    OpenProblem ignored;
    std::unique_ptr<Connection> fresh = Connection::Open(connection_->file, false, ignored);
    if (fresh && sqlite3_db_readonly(fresh->db.get(), "main") == 0) {
      fresh->loaded.clear();
      connection_ = std::move(fresh);
      ok = write(*connection_);
    }
  }
  if (ok) {
    if (failing_) Log::Info("Preferences are saved again; the changes that were pending are now kept");
    failing_ = false;
    return true;
  }
  // Said once per run of failures: a save that stays unwritable would otherwise fill the log frame after frame.
  if (!failing_)
    Log::Error("Preferences could not be saved (" + connection_->lastError +
               "); the changes stay pending and later flushes try again");
  failing_ = true;
  return false;
}

}  // namespace engine
