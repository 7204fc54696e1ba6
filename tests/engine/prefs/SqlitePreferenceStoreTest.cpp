/*
 * Checks SqlitePreferenceStore against real files: what survives a reopen, what a failed flush
 * leaves behind, and how opening treats damaged, locked, full or read-only storage. Most tests
 * change a store, flush or destroy it, then read the file back through a new store or through a
 * plain SQLite connection that bypasses it. Destroying a store flushes it, so inner scopes and
 * reset calls mark the points where data must have reached the disk. The number of logged messages
 * is under test as much as the values are. Some tests fork a second process that is killed or that
 * holds a lock.
 */
#include "engine/prefs/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/FailingSqliteVfs.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/ReadySignal.h"
#include "tests/support/ScratchMount.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::LogType;
using engine::PreferenceStore;
using engine::PrefType;
using engine::SqlitePreferenceStore;

using testing_support::TempFolder;

// One stored row as SQLite holds it, read past the store.
struct RawRow {
  std::string type;
  // SQLite's own type for the stored value. The fields below hold SQLite's conversions of it, so a
  // text 'abc' also yields integer 0; check this field before trusting them.
  int storageClass = SQLITE_NULL;
  int64_t integer = 0;
  double real = 0.0;
  std::string text;
};

// A plain connection to the store's file, as another tool would open it.
class RawDatabase {
 public:
  // The CREATE flag lets a test lay down a table before any store has opened the file.
  explicit RawDatabase(const fs::path& file) {
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
    // Waits up to a second for a lock held by the store instead of failing at once.
    sqlite3_busy_timeout(db_, 1000);
  }
  // sqlite3_close refuses to close while a statement is still open, which is why each query below
  // finalizes its own.
  ~RawDatabase() { sqlite3_close(db_); }

  void Exec(const std::string& sql) {
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << sql << ": " << error;
    // SQLite allocates the message, so it is freed here; after a success the pointer is null and
    // this does nothing.
    sqlite3_free(error);
  }

  // Returns the first column of the first row as text. A query that fails to prepare, finds no row
  // or yields NULL gives an empty string.
  std::string QueryText(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr);
    std::string text;
    if (sqlite3_step(statement) == SQLITE_ROW)
      if (const unsigned char* column = sqlite3_column_text(statement, 0)) text = reinterpret_cast<const char*>(column);
    sqlite3_finalize(statement);
    return text;
  }

  // Returns nullopt when the key has no row. A missing table looks the same, because stepping a
  // statement that failed to prepare does not return a row.
  std::optional<RawRow> Row(const std::string& key) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, "SELECT type, value FROM prefs WHERE key = ?1", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<RawRow> row;
    if (sqlite3_step(statement) == SQLITE_ROW) {
      row.emplace();
      row->type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      // Asked before the conversions below, because SQLite leaves the reported type undefined once
      // a value has been converted.
      row->storageClass = sqlite3_column_type(statement, 1);
      row->integer = sqlite3_column_int64(statement, 1);
      row->real = sqlite3_column_double(statement, 1);
      // The text is null for an SQL NULL. The byte count is asked for after the conversion, so it
      // is the length of the text, and passing it on keeps embedded NUL characters.
      if (const unsigned char* text = sqlite3_column_text(statement, 1))
        row->text.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement, 1));
    }
    sqlite3_finalize(statement);
    return row;
  }

  // Needs the prefs table to exist: without it the query gives an empty string and std::stoll
  // throws.
  int64_t RowCount() { return std::stoll(QueryText("SELECT count(*) FROM prefs")); }

 private:
  sqlite3* db_ = nullptr;
};

// A path that cannot be opened gives an empty string, so comparing with non-empty expected bytes
// also catches a missing file.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever the file held, since opening an output stream this way truncates it.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The same count and seed give the same bytes on each call, so a test can rebuild the expected
// content instead of keeping it.
std::string RandomBytes(size_t count, uint32_t seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// Files in the folder whose names start with the prefix, sorted.
std::vector<std::string> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (name.rfind(prefix, 0) == 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Gives each test its own folder and log. Open may be called repeatedly on the same folder, and
// each reopening stands for the next run of the program.
class SqlitePreferenceStoreTest : public ::testing::Test {
 protected:
  fs::path File() const { return folder_.Path() / SqlitePreferenceStore::kFileName; }
  std::unique_ptr<SqlitePreferenceStore> Open() { return SqlitePreferenceStore::Open(folder_.Path()); }

  TempFolder folder_;
  // Collects from the start of the test, so a test that counts messages after a noisy setup clears
  // it first.
  testing_support::LogRecorder log_;
};

// Writes the extremes of each kind, closes the store, reads them through a new one and then looks
// at the raw rows. The keys and texts try SQL quoting, an empty key, non-ASCII text and characters
// that resemble placeholders.
TEST_F(SqlitePreferenceStoreTest, EveryKindComesBackExactlyAfterReopening) {
  const std::string trickyKeys[] = {"x'); DROP TABLE prefs;--", "say \"hi\"", "", "ключ ⚽", "%s?1"};
  // Values that a careless round trip would lose: 0.1f has no exact decimal or double twin, -0.0f
  // compares equal to 0.0f, and denormals vanish if they are rounded to zero.
  const float floats[] = {0.1f,
                          -0.0f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::denorm_min()};
  // The explicit length of 10 keeps the NUL and the text after it; built from the literal alone,
  // the string would end after three characters.
  const std::string texts[] = {"", "Füße, 漢字 and ⚽", std::string("nul\0inside", 10), std::string(5000, 'x'),
                               "'); DELETE FROM prefs;--"};
  {
    auto store = Open();
    store->SetInt("int.min", std::numeric_limits<int32_t>::min());
    store->SetInt("int.max", std::numeric_limits<int32_t>::max());
    store->SetLong("long.min", std::numeric_limits<int64_t>::min());
    store->SetLong("long.max", std::numeric_limits<int64_t>::max());
    store->SetBool("bool.true", true);
    store->SetBool("bool.false", false);
    for (size_t i = 0; i < std::size(floats); ++i) store->SetFloat("float." + std::to_string(i), floats[i]);
    for (size_t i = 0; i < std::size(texts); ++i) store->SetString("text." + std::to_string(i), texts[i]);
    for (const std::string& key : trickyKeys) store->SetString(key, "value of " + key);
    store->Flush();
    EXPECT_FALSE(store->HasPendingChanges());
  }
  auto store = Open();
  EXPECT_EQ(store->TryGetInt("int.min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store->TryGetInt("int.max"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(store->TryGetLong("long.min"), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(store->TryGetLong("long.max"), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(store->TryGetBool("bool.true"), true);
  EXPECT_EQ(store->TryGetBool("bool.false"), false);
  for (size_t i = 0; i < std::size(floats); ++i) {
    std::optional<float> read = store->TryGetFloat("float." + std::to_string(i));
    ASSERT_TRUE(read) << i;
    // Compares bit patterns, because == would accept 0.0f in place of -0.0f.
    EXPECT_EQ(std::bit_cast<uint32_t>(*read), std::bit_cast<uint32_t>(floats[i])) << floats[i];
  }
  for (size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(store->TryGetString("text." + std::to_string(i)), texts[i]);
  for (const std::string& key : trickyKeys) {
    EXPECT_EQ(store->TryGetString(key), "value of " + key);
    EXPECT_EQ(store->TypeOf(key), PrefType::String);
  }
  EXPECT_EQ(store->TypeOf("long.max"), PrefType::Long);
  EXPECT_TRUE(log_.Entries().empty());

  // Each kind keeps its own SQLite storage class, so other tools read the file plainly.
  store.reset();
  RawDatabase raw(File());
  EXPECT_EQ(raw.Row("int.max")->type, "int");
  EXPECT_EQ(raw.Row("int.max")->storageClass, SQLITE_INTEGER);
  EXPECT_EQ(raw.Row("float.0")->storageClass, SQLITE_FLOAT);
  // Widening a float to double is exact, so the stored real has to equal the widened 0.1f, which
  // differs from the double 0.1.
  EXPECT_EQ(raw.Row("float.0")->real, static_cast<double>(0.1f));
  EXPECT_EQ(raw.Row("bool.true")->storageClass, SQLITE_INTEGER);
  EXPECT_EQ(raw.Row("bool.true")->integer, 1);
  EXPECT_EQ(raw.Row("text.1")->storageClass, SQLITE_TEXT);
  EXPECT_EQ(raw.Row("long.min")->type, "long");
}

// Each scope is one run without a call to Flush, so whatever the next scope reads was written by
// the destructor.
TEST_F(SqlitePreferenceStoreTest, DeletesPersistAndTheDestructorFlushes) {
  {
    auto store = Open();
    for (const char* key : {"a", "b", "c"}) store->SetInt(key, 1);
  }
  {
    auto store = Open();
    EXPECT_EQ(store->GetInt("c"), 1);
    store->DeleteKey("b");
  }
  {
    auto store = Open();
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("b"));
    // The clear and the new key go out in the same flush, which has to keep their order: the key
    // set afterwards must outlive the clear.
    store->DeleteAll();
    store->SetString("after", "kept");
  }
  auto store = Open();
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_FALSE(store->HasKey("c"));
  EXPECT_EQ(store->GetString("after"), "kept");
  store.reset();
  // Counts the rows on disk, where a deleted key left behind would show up even if the store
  // ignored it. Only "after" should remain.
  EXPECT_EQ(RawDatabase(File()).RowCount(), 1);
}

TEST_F(SqlitePreferenceStoreTest, LockedFileFailsTheFlushAndKeepsChangesPending) {
  auto store = Open();
  store->SetInt("coins", 1);
  store->SetInt("gems", 1);
  store->Flush();

  RawDatabase other(File());
  // Takes the write lock at once, so the store's flushes find the database busy until the ROLLBACK
  // below.
  other.Exec("BEGIN EXCLUSIVE");
  // An update, a delete and an insert, so that each sort of pending change has to survive the
  // failed flush and still be visible in memory.
  store->SetInt("coins", 2);
  store->DeleteKey("gems");
  store->SetString("name", "Ada");
  store->Flush();
  EXPECT_TRUE(log_.Contains(LogType::Error, "could not be saved"));
  EXPECT_TRUE(store->HasPendingChanges());
  EXPECT_EQ(store->GetInt("coins"), 2);
  EXPECT_FALSE(store->HasKey("gems"));

  // However often it fails, a flush says so once, and says again once it succeeds.
  for (int attempt = 0; attempt < 3; ++attempt) store->Flush();
  // Four flushes have failed by now, the first one and three in the loop, and they share one
  // message.
  EXPECT_EQ(log_.Messages(LogType::Error).size(), 1u);

  other.Exec("ROLLBACK");
  log_.Clear();
  store->Flush();
  EXPECT_FALSE(store->HasPendingChanges());
  EXPECT_TRUE(log_.Contains(LogType::Info, "saved again"));
  // The log was cleared after the failures, so the single entry is the message about saving again.
  EXPECT_EQ(log_.Entries().size(), 1u);
  store.reset();
  // Reopening shows that the changes held back during the lock reached the file and not just the
  // store's memory.
  store = Open();
  EXPECT_EQ(store->GetInt("coins"), 2);
  EXPECT_FALSE(store->HasKey("gems"));
  EXPECT_EQ(store->GetString("name"), "Ada");
}

TEST_F(SqlitePreferenceStoreTest, FailureInsideAFlushRollsBackWhatItHadWritten) {
  auto store = Open();
  store->SetInt("a", 1);
  store->SetInt("b", 1);
  store->Flush();
  // Keys flush in order, so "a" and "b" are written inside the transaction before "poison" is refused.
  RawDatabase other(File());
  // RAISE(ABORT) undoes only the refused statement and leaves the transaction open. The earlier
  // writes to "a" and "b" therefore disappear only if the store rolls the transaction back itself.
  other.Exec(
      "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'poison' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  store->SetInt("a", 2);
  store->DeleteKey("b");
  store->SetInt("poison", 2);
  store->Flush();
  EXPECT_TRUE(log_.Contains(LogType::Error, "refused"));
  EXPECT_TRUE(store->HasPendingChanges());
  // This connection sees committed data only, so the old "a" and the surviving "b" prove that no
  // part of the flush was committed.
  EXPECT_EQ(other.Row("a")->integer, 1);
  EXPECT_TRUE(other.Row("b"));
  EXPECT_FALSE(other.Row("poison"));

  other.Exec("DROP TRIGGER refuse");
  // Nothing is set again here: the changes kept from the failed flush must be enough to write all
  // three keys.
  store->Flush();
  EXPECT_FALSE(store->HasPendingChanges());
  EXPECT_EQ(other.Row("a")->integer, 2);
  EXPECT_FALSE(other.Row("b"));
  EXPECT_EQ(other.Row("poison")->integer, 2);
}

// A non-finite float is held as set while the store lives. After reopening, the key still exists
// but reads as the caller's default, with a warning.
TEST_F(SqlitePreferenceStoreTest, NonFiniteFloatsLastTheRunButReadAsNothingAfterReopening) {
  const float nonFinite[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity()};
  {
    auto store = Open();
    for (size_t i = 0; i < std::size(nonFinite); ++i) store->SetFloat("coins" + std::to_string(i), nonFinite[i]);
    EXPECT_TRUE(std::isinf(store->GetFloat("coins1")));
  }
  auto store = Open();
  for (size_t i = 0; i < std::size(nonFinite); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(store->HasKey("coins" + std::to_string(i)));
    EXPECT_EQ(store->GetFloat("coins" + std::to_string(i), 5.0f), 5.0f);
  }
  // One warning for each of the three reads leaves no room for one from the writes or from HasKey.
  EXPECT_EQ(log_.Messages(LogType::Warning).size(), std::size(nonFinite));
}

TEST_F(SqlitePreferenceStoreTest, RowsThatDoNotReadAsTheirKindWarnAndStayUntilWritten) {
  {
    RawDatabase raw(File());
    // The value column has no declared type, so SQLite keeps each literal in the class it is
    // written in: 'abc' as text, 42 as an integer, x'00ff' as a blob.
    raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)");
    // Some rows have the right class but do not fit: 3000000000 is above the int32 maximum of
    // 2147483647, 1e300 is beyond the range of a float, and 9e999 overflows a double and becomes
    // infinity. The last three rows have the wrong class but convert without loss.
    raw.Exec(
        "INSERT INTO prefs VALUES"
        "('text-int', 'int', 'abc'), ('wide-int', 'int', 3000000000), ('blob-float', 'float', x'00ff'),"
        "('two-bool', 'bool', 2), ('number-string', 'string', 42), ('new-kind', 'double', 1.5),"
        "('null-long', 'long', NULL), ('huge-float', 'float', 1e300), ('half-long', 'long', 2.5),"
        "('inf-float', 'float', 9e999), ('minus-inf-float', 'float', -9e999), ('nan-text', 'float', 'nan'),"
        "('inf-text', 'float', 'inf'),"
        "('digits-int', 'int', '42'), ('whole-long', 'long', 7.0), ('integer-float', 'float', 3)");
  }
  // A row that must read as nothing: storedAs is its type column, and shown is how the warning
  // prints its value, with text in quotes and blobs and nulls by name.
  struct Unreadable {
    const char* key;
    const char* storedAs;
    const char* shown;
  };
  const Unreadable unreadable[] = {
      {"text-int", "int", "\"abc\""},         {"wide-int", "int", "3000000000"},  {"blob-float", "float", "blob"},
      {"two-bool", "bool", "2"},              {"number-string", "string", "42"}, {"new-kind", "double", "1.5"},
      {"null-long", "long", "null"},          {"huge-float", "float", "1e+300"},  {"half-long", "long", "2.5"},
      {"inf-float", "float", "inf"},          {"minus-inf-float", "float", "-inf"}, {"nan-text", "float", "\"nan\""},
      {"inf-text", "float", "\"inf\""},
  };
  auto store = Open();
  for (const Unreadable& row : unreadable) {
    SCOPED_TRACE(row.key);
    log_.Clear();
    EXPECT_TRUE(store->HasKey(row.key));
    EXPECT_EQ(store->TryGetInt(row.key), std::nullopt);
    EXPECT_EQ(store->TryGetFloat(row.key), std::nullopt);
    EXPECT_EQ(store->TryGetString(row.key), std::nullopt);
    EXPECT_EQ(store->TryGetLong(row.key), std::nullopt);
    EXPECT_EQ(store->TryGetBool(row.key), std::nullopt);
    // Five typed reads give five warnings, and HasKey adds none. The assertion also guards the
    // index on the next line.
    ASSERT_EQ(log_.Messages(LogType::Warning).size(), 5u);
    // The first warning comes from TryGetInt, hence "read as int" among the expected parts.
    const std::string line = log_.Messages(LogType::Warning)[0];
    for (const std::string& part : {std::string("\"") + row.key + "\"", std::string("stored as ") + row.storedAs,
                                   std::string(row.shown), std::string("read as int")})
      EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;
  }
  // The type "double" matches no PrefType, so the key has no type. The next key keeps its declared
  // type although its value cannot be read as one.
  EXPECT_EQ(store->TypeOf("new-kind"), std::nullopt);
  EXPECT_EQ(store->TypeOf("text-int"), PrefType::Int);

  // Values that convert exactly read as their kind.
  EXPECT_EQ(store->TryGetInt("digits-int"), 42);
  EXPECT_EQ(store->TryGetLong("whole-long"), 7);
  EXPECT_EQ(store->TryGetFloat("integer-float"), 3.0f);

  // Changing another key causes a real flush, which has to leave the unreadable rows as they were
  // found, neither rewritten nor dropped.
  store->SetInt("unrelated", 1);
  store->Flush();
  {
    RawDatabase raw(File());
    EXPECT_EQ(raw.Row("text-int")->text, "abc");
    EXPECT_EQ(raw.Row("blob-float")->storageClass, SQLITE_BLOB);
    EXPECT_EQ(raw.Row("new-kind")->type, "double");
    EXPECT_EQ(raw.Row("null-long")->storageClass, SQLITE_NULL);
  }
  // Setting or deleting the key itself is what replaces an unreadable row; "two-bool" is not
  // touched and still holds 2 at the end.
  store->SetInt("text-int", 5);
  store->DeleteKey("new-kind");
  store.reset();
  RawDatabase raw(File());
  EXPECT_EQ(raw.Row("text-int")->storageClass, SQLITE_INTEGER);
  EXPECT_EQ(raw.Row("text-int")->integer, 5);
  EXPECT_FALSE(raw.Row("new-kind"));
  EXPECT_EQ(raw.Row("two-bool")->integer, 2);
}

// Expects exactly one moved-aside copy of each named file, holding the bytes it had unless they are left empty
// (SQLite rebuilds a -shm index on sight, so only its presence is checked); returns the first copy's name.
std::string ExpectMovedAside(const fs::path& folder, const std::vector<std::pair<std::string, std::string>>& files) {
  std::string firstCopy;
  for (const auto& [name, bytes] : files) {
    std::vector<std::string> copies = FilesStartingWith(folder, name + ".corrupt-");
    EXPECT_EQ(copies.size(), 1u) << name;
    // With no copy there is nothing to index, and with several there is no telling which to
    // compare.
    if (copies.size() != 1) continue;
    if (!bytes.empty()) {
      // Comparing inside EXPECT_TRUE keeps a mismatch from printing kilobytes of raw bytes.
      EXPECT_TRUE(ReadBytes(folder / copies[0]) == bytes) << copies[0] << " differs";
    }
    // Files are checked in the order given, so a caller lists the main file first to get the name
    // of its copy back.
    if (firstCopy.empty()) firstCopy = copies[0];
  }
  return firstCopy;
}

TEST_F(SqlitePreferenceStoreTest, GarbageFileIsMovedAsideWithItsCompanionsAndAFreshStoreStarts) {
  // Different seeds give the three files different bytes, so a copy saved under the wrong name
  // would be noticed.
  const std::string mainBytes = RandomBytes(4096, 1), walBytes = RandomBytes(1000, 2), shmBytes = RandomBytes(300, 3);
  WriteBytes(File(), mainBytes);
  WriteBytes(File().string() + "-wal", walBytes);
  WriteBytes(File().string() + "-shm", shmBytes);

  auto store = Open();
  // Three files are moved, yet the whole event is reported in one message.
  ASSERT_EQ(log_.Messages(LogType::Error).size(), 1u);
  const std::string line = log_.Messages(LogType::Error)[0];
  std::string copy = ExpectMovedAside(
      folder_.Path(), {{"prefs.sqlite3", mainBytes}, {"prefs.sqlite3-wal", walBytes}, {"prefs.sqlite3-shm", ""}});
  // The copy is named by the UTC time of the move: prefs.sqlite3.corrupt-20261227T151759Z.
  ASSERT_EQ(copy.size(), std::string("prefs.sqlite3.corrupt-20261227T151759Z").size()) << copy;
  EXPECT_EQ(copy.back(), 'Z');
  EXPECT_NE(line.find("not a database"), std::string::npos) << line;
  EXPECT_NE(line.find(copy), std::string::npos) << line;

  store->SetInt("fresh", 1);
  store.reset();
  EXPECT_EQ(Open()->GetInt("fresh"), 1);
}

TEST_F(SqlitePreferenceStoreTest, SecondDamagedFileNeverOverwritesTheFirstCopy) {
  WriteBytes(File(), RandomBytes(2048, 4));
  // Opening alone moves the damaged file and starts a new one; the store is dropped at once so
  // that the new file can be overwritten with other garbage.
  Open().reset();
  // The second move can fall within the same second as the first, where names stamped to the
  // second would clash. Both copies have to remain all the same.
  WriteBytes(File(), RandomBytes(2048, 5));
  Open().reset();
  std::vector<std::string> copies = FilesStartingWith(folder_.Path(), "prefs.sqlite3.corrupt-");
  ASSERT_EQ(copies.size(), 2u);
  std::vector<std::string> contents = {ReadBytes(folder_.Path() / copies[0]), ReadBytes(folder_.Path() / copies[1])};
  // Sorting by content makes the check independent of how the two copies are named.
  std::sort(contents.begin(), contents.end());
  std::vector<std::string> expected = {RandomBytes(2048, 4), RandomBytes(2048, 5)};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(contents, expected);
}

TEST_F(SqlitePreferenceStoreTest, DamagedDatabaseIsMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
    const char* logged;
  };
  // The cases break the save at different depths: half the file gone behind an intact header, part
  // of one page overwritten, and something that is not a file at all. The logged text tells which
  // check caught it.
  const Case cases[] = {
      {"truncated", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }, "malformed"},
      {"scribbled page",
       [](const fs::path& file) {
         // Opening for both input and output keeps the existing content; output alone would
         // truncate the file.
         std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
         // With 4096-byte pages, offset 12288 is the start of the fourth page. The header and the
         // schema's first page stay whole, so the file still opens and the damage is left for the
         // integrity check.
         out.seekp(3 * 4096);
         out << std::string(100, 'Z');
       },
       "integrity check"},
      {"folder in its place",
       [](const fs::path& file) {
         fs::remove(file);
         fs::create_directory(file);
       },
       "not a regular file"},
      // SQLite would wait for ever on a FIFO's first read.
      {"FIFO in its place",
       [](const fs::path& file) {
         fs::remove(file);
         ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
       },
       "not a regular file"},

  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const fs::path file = folder.Path() / SqlitePreferenceStore::kFileName;
    {
      auto store = SqlitePreferenceStore::Open(folder.Path());
      // 400 values of 200 characters make 80,000 bytes, about twenty pages of 4096 bytes, so there
      // is a fourth page to overwrite and a second half to cut off.
      for (int i = 0; i < 400; ++i) store->SetString("entry" + std::to_string(i), std::string(200, 'a' + i % 26));
    }
    // The last connection to close folds the log into the main file and removes it. Were the log
    // still there, replaying it could restore the damaged pages.
    ASSERT_FALSE(fs::exists(file.string() + "-wal"));
    c.damage(file);
    // Reading a FIFO would block, and a folder has no bytes. The empty string makes
    // ExpectMovedAside check for presence only.
    const std::string damaged = fs::is_regular_file(file) ? ReadBytes(file) : "";

    log_.Clear();
    auto store = SqlitePreferenceStore::Open(folder.Path());
    ASSERT_EQ(log_.Messages(LogType::Error).size(), 1u);
    const std::string line = log_.Messages(LogType::Error)[0];
    EXPECT_NE(line.find(c.logged), std::string::npos) << line;
    EXPECT_NE(line.find("moved it to"), std::string::npos) << line;
    // An integrity check can report several findings, but the message has to stay on one line.
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    ExpectMovedAside(folder.Path(), {{"prefs.sqlite3", damaged}});
    EXPECT_FALSE(store->HasKey("entry0"));
    store->SetInt("fresh", 1);
    store.reset();
    EXPECT_EQ(SqlitePreferenceStore::Open(folder.Path())->GetInt("fresh"), 1);
  }
}

TEST_F(SqlitePreferenceStoreTest, FifoAsTheLogIsMovedAsideAloneAndTheSaveLoads) {
  // The temporary store is destroyed at the end of the statement, which flushes the value and
  // closes the file. Many tests below prepare their save this way.
  Open()->SetInt("coins", 7);
  const fs::path log = File().string() + "-wal";
  ASSERT_EQ(mkfifo(log.c_str(), 0600), 0);
  auto store = Open();
  EXPECT_EQ(store->GetInt("coins"), 7);
  ASSERT_EQ(log_.Messages(LogType::Error).size(), 1u);
  EXPECT_NE(log_.Messages(LogType::Error)[0].find("not a regular file"), std::string::npos);
  const std::vector<std::string> copies = FilesStartingWith(folder_.Path(), "prefs.sqlite3-wal.corrupt-");
  ASSERT_EQ(copies.size(), 1u);
  // Looks at the type of the copy and does not read it, since reading a FIFO waits for a writer.
  EXPECT_TRUE(fs::is_fifo(folder_.Path() / copies[0]));
  EXPECT_TRUE(FilesStartingWith(folder_.Path(), "prefs.sqlite3.corrupt-").empty());
}

TEST_F(SqlitePreferenceStoreTest, TableOfAnotherShapeIsMovedAside) {
  // This is a valid SQLite file with a table of the right name but no type column, so only a look
  // at the table's columns can tell that it does not belong to the store.
  RawDatabase(File()).Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER)");
  auto store = Open();
  ASSERT_EQ(log_.Messages(LogType::Error).size(), 1u);
  EXPECT_NE(log_.Messages(LogType::Error)[0].find("another shape"), std::string::npos);
  EXPECT_EQ(FilesStartingWith(folder_.Path(), "prefs.sqlite3.corrupt-").size(), 1u);
  store->SetInt("fresh", 1);
  store->Flush();
  // Still the one message from opening: the flush must have found a table of the right shape in
  // the new file.
  EXPECT_EQ(log_.Messages(LogType::Error).size(), 1u);
}

TEST_F(SqlitePreferenceStoreTest, UnwritableFolderRunsOnMemoryOnly) {
  // A regular file cannot contain a folder, and that holds for root as well, unlike a denial by
  // permissions.
  WriteBytes(folder_.Path() / "occupied", "a file where the data folder should go");
  auto store = SqlitePreferenceStore::Open(folder_.Path() / "occupied" / "data");
  ASSERT_EQ(log_.Messages(LogType::Error).size(), 1u);
  EXPECT_NE(log_.Messages(LogType::Error)[0].find("memory only"), std::string::npos);

  store->SetString("name", "Ada");
  store->Flush();
  // With no file behind the store, a flush counts as done: the changes do not stay pending, and no
  // second error is logged.
  EXPECT_FALSE(store->HasPendingChanges());
  EXPECT_EQ(store->GetString("name"), "Ada");
  EXPECT_EQ(log_.Messages(LogType::Error).size(), 1u);
}

// The crash test: a writer flushes generation after generation and is killed at random moments.
constexpr int kKeysPerKind = 6;
// Holds the number of the generation that wrote the rows, and the check derives the expected value
// of each other row from it.
constexpr const char* kGenerationKey = "generation";

// These helpers depend only on the generation and the key's index, so the parent can work out what
// the killed child stored. Generation 2 with index 1 gives 63, 2.25, "gen 2 #1", 2000000015 and
// false.
int32_t IntOf(int64_t generation, int i) { return static_cast<int32_t>(generation * 31 + i); }
float FloatOf(int64_t generation, int i) { return static_cast<float>(generation) + 0.25f * static_cast<float>(i); }
std::string StringOf(int64_t generation, int i) { return "gen " + std::to_string(generation) + " #" + std::to_string(i); }
// The large factor takes the values past 32 bits from generation 3 on, where the result is
// 3000000021 plus the index.
int64_t LongOf(int64_t generation, int i) { return generation * 1'000'000'007LL + i; }
bool BoolOf(int64_t generation, int i) { return (generation + i) % 2 == 0; }

// Runs in the forked child until it is killed. It carries on from the generation found on disk, so
// the numbers rise from run to run. Each generation rewrites all 31 rows in one flush, which makes
// a partly applied flush show up as a mix of generations.
[[noreturn]] void WriteGenerationsUntilKilled(const fs::path& folder, testing_support::ReadySignal& ready) {
  auto store = SqlitePreferenceStore::Open(folder);
  for (int64_t generation = store->GetLong(kGenerationKey) + 1;; ++generation) {
    for (int i = 0; i < kKeysPerKind; ++i) {
      const std::string n = std::to_string(i);
      store->SetInt("int" + n, IntOf(generation, i));
      store->SetFloat("float" + n, FloatOf(generation, i));
      store->SetString("string" + n, StringOf(generation, i));
      store->SetLong("long" + n, LongOf(generation, i));
      store->SetBool("bool" + n, BoolOf(generation, i));
    }
    store->SetLong(kGenerationKey, generation);
    store->Flush();
    // Comes after the flush, so once the parent's wait succeeds at least one generation has been
    // committed.
    ready.Notify();
  }
}

// Kills and reaps the writer if the test leaves early.
class Child {
 public:
  explicit Child(pid_t pid) : pid_(pid) {}
  ~Child() {
    // An explicit Kill sets pid_ to -1. Without this test the destructor would pass that on, and
    // kill with -1 signals every process the user is allowed to signal.
    if (pid_ > 0) Kill();
  }
  // Returns the wait status, which tells a death by SIGKILL from a process that had already ended
  // by itself. Once it returns, the process is gone and so are its file locks.
  int Kill() {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_;
};

// Returns the generation every row was written by; fails the test if the rows mix generations.
int64_t ExpectOneWholeGeneration(const fs::path& file) {
  // Opening the file replays any log the killed writer left, so the rows read below are the last
  // committed state.
  RawDatabase raw(file);
  EXPECT_EQ(raw.QueryText("PRAGMA integrity_check"), "ok");
  const int64_t rows = raw.RowCount();
  // An empty table means that no flush was committed, which counts as generation 0.
  if (rows == 0) return 0;
  // Five kinds with six keys each, plus the generation row, make 31.
  EXPECT_EQ(rows, 5 * kKeysPerKind + 1);
  const int64_t generation = raw.Row(kGenerationKey)->integer;
  for (int i = 0; i < kKeysPerKind; ++i) {
    const std::string n = std::to_string(i);
    EXPECT_EQ(raw.Row("int" + n)->integer, IntOf(generation, i)) << n;
    EXPECT_EQ(raw.Row("float" + n)->real, FloatOf(generation, i)) << n;
    EXPECT_EQ(raw.Row("string" + n)->text, StringOf(generation, i)) << n;
    EXPECT_EQ(raw.Row("long" + n)->integer, LongOf(generation, i)) << n;
    EXPECT_EQ(raw.Row("bool" + n)->integer, BoolOf(generation, i) ? 1 : 0) << n;
  }
  return generation;
}

TEST_F(SqlitePreferenceStoreTest, KilledWriterLeavesWholeFlushesOnly) {
  // The seed changes with each execution and goes into the failure trace, so that the same series
  // of delays can be set up again.
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Between 0.5 and 8 ms after the first flush, so that kills land at different points of later
  // flushes.
  std::uniform_int_distribution<int> delayMicros(500, 8000);

  // Create the file up front so every check finds the table, however early a kill lands.
  Open().reset();
  int64_t lastGeneration = 0;
  for (int run = 0; run < 20; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    // The child inherits a copy of unwritten stdio buffers and could print them a second time, so
    // they are emptied first.
    std::fflush(nullptr);
    testing_support::ReadySignal ready;
    // No store is open in the parent at this point, because an SQLite connection must not be
    // carried across a fork.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) WriteGenerationsUntilKilled(folder_.Path(), ready);
    Child child(pid);
    EXPECT_TRUE(ready.Wait(20'000)) << "the writer never finished a flush";
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    const int status = child.Kill();
    // If the writer had stopped by itself, the run would say nothing about being killed in the
    // middle of a flush.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended on its own: " << status;

    const int64_t generation = ExpectOneWholeGeneration(File());
    ASSERT_FALSE(HasFailure());
    // A committed flush survives the process dying.
    EXPECT_GE(generation, lastGeneration);
    lastGeneration = generation;

    log_.Clear();
    auto store = Open();
    // Recovering from a killed writer is routine, so opening must log nothing and set no log file
    // aside.
    EXPECT_TRUE(log_.Entries().empty());
    EXPECT_TRUE(FilesStartingWith(folder_.Path(), "prefs.sqlite3-wal.").empty());
    EXPECT_EQ(store->GetLong(kGenerationKey), generation);
    EXPECT_EQ(store->TryGetString("string0").value_or(""), generation ? StringOf(generation, 0) : "");
  }
  EXPECT_GT(lastGeneration, 0) << "no flush finished before any kill";
}


// A second process holding SQLite's exclusive lock on the save, as another tool left open would; it lets go after
// releaseAfterMs, or never when that is negative.
[[noreturn]] void HoldLocked(const fs::path& file, testing_support::ReadySignal& ready, int releaseAfterMs) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  // Exclusive locking mode keeps even readers in other processes out. BEGIN EXCLUSIVE alone would
  // still let them read a database that uses a write-ahead log.
  sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
  ready.Notify();
  if (releaseAfterMs >= 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(releaseAfterMs));
    // The COMMIT does not free the file by itself: in exclusive locking mode the connection keeps
    // its locks until it is closed.
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  // The child must not return into the test code it was forked from, so it sleeps here until it is
  // killed. The loop is needed because pause returns after a handled signal.
  for (;;) pause();
}

// Returns in the parent only. The caller has to close its own stores beforehand and check for a
// negative pid before handing it to a Child.
pid_t ForkHolder(const fs::path& file, testing_support::ReadySignal& ready, int releaseAfterMs) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) HoldLocked(file, ready, releaseAfterMs);
  return pid;
}

TEST_F(SqlitePreferenceStoreTest, SaveLockedByAnotherProcessIsLeftAloneAndTheRunGoesOnMemory) {
  Open()->SetInt("coins", 40);
  const std::string saved = ReadBytes(File());
  testing_support::ReadySignal ready;
  const pid_t pid = ForkHolder(File(), ready, -1);
  ASSERT_GE(pid, 0);
  Child holder(pid);
  // Without this wait, the store could open the file before the holder has its lock.
  ASSERT_TRUE(ready.Wait(20'000));

  const auto start = std::chrono::steady_clock::now();
  auto store = Open();
  const auto waited = std::chrono::steady_clock::now() - start;
  // The two bounds leave the exact timeout open; they show that the store does wait and that it
  // gives up in the end.
  EXPECT_GE(waited, std::chrono::seconds(1)) << "gave up on the lock without waiting";
  EXPECT_LT(waited, std::chrono::seconds(10)) << "waited for the lock without bound";
  EXPECT_FALSE(store->HasKey("coins"));
  ASSERT_EQ(log_.Messages(LogType::Error).size(), 1u);
  const std::string line = log_.Messages(LogType::Error)[0];
  for (const char* part : {"database is locked", "left as it is", "memory only"})
    EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;
  // A value set while running on memory must not reach the file, not even from the destructor. The
  // last line of the test finds 40, not 1.
  store->SetInt("coins", 1);
  store.reset();

  // The holder has to be gone before the save is opened again, or that open would run into the
  // same lock.
  holder.Kill();
  EXPECT_TRUE(FilesStartingWith(folder_.Path(), "prefs.sqlite3.corrupt-").empty());
  EXPECT_TRUE(ReadBytes(File()) == saved);
  EXPECT_EQ(Open()->GetInt("coins"), 40);
}

TEST_F(SqlitePreferenceStoreTest, LockReleasedWithinTheWaitLoadsTheSave) {
  Open()->SetInt("coins", 40);
  testing_support::ReadySignal ready;
  // 300 ms is well below the second that the previous test expects the store to wait, so the lock
  // is freed while Open is still trying.
  const pid_t pid = ForkHolder(File(), ready, 300);
  ASSERT_GE(pid, 0);
  Child holder(pid);
  ASSERT_TRUE(ready.Wait(20'000));
  auto store = Open();
  EXPECT_EQ(store->GetInt("coins"), 40);
  EXPECT_TRUE(log_.Entries().empty());
}

// Writes to the path until the file system is full.
void FillDisk(const fs::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  const std::string block(4096, 'x');
  // fwrite can report success for data that is only buffered. Flushing after each block makes the
  // full disk show up at the block that does not fit.
  while (std::fwrite(block.data(), 1, block.size(), file) == block.size() && std::fflush(file) == 0) {
  }
  std::fclose(file);
}

TEST_F(SqlitePreferenceStoreTest, FullDiskAtOpenLeavesTheSaveForTheNextRun) {
  // One MiB fills up quickly and leaves the real disk alone. Where the mount cannot be made, the
  // test is skipped.
  testing_support::ScratchMount disk = testing_support::ScratchMount::SmallTmpfs(1 << 20);
  if (!disk.Mounted()) GTEST_SKIP() << disk.Problem();
  const fs::path data = disk.MountPoint() / "data";
  SqlitePreferenceStore::Open(data)->SetInt("coins", 40);
  const std::string saved = ReadBytes(data / SqlitePreferenceStore::kFileName);
  // The filler lies outside the data folder but on the same file system, so it takes the store's
  // room without adding a file there.
  FillDisk(disk.MountPoint() / "filler");

  log_.Clear();
  // Opening a database with a write-ahead log needs room for a shared-memory file beside it, so a
  // full disk gets in the way even of reading.
  auto store = SqlitePreferenceStore::Open(data);
  EXPECT_FALSE(store->HasKey("coins"));
  ASSERT_EQ(log_.Messages(LogType::Error).size(), 1u);
  const std::string line = log_.Messages(LogType::Error)[0];
  EXPECT_NE(line.find("I/O error"), std::string::npos) << line;
  EXPECT_NE(line.find("left as it is"), std::string::npos) << line;
  store.reset();
  // A full disk does not mean a damaged save, so nothing may be moved aside and the bytes have to
  // stay the same.
  EXPECT_TRUE(FilesStartingWith(data, "prefs.sqlite3.corrupt-").empty());
  EXPECT_TRUE(ReadBytes(data / SqlitePreferenceStore::kFileName) == saved);

  fs::remove(disk.MountPoint() / "filler");
  EXPECT_EQ(SqlitePreferenceStore::Open(data)->GetInt("coins"), 40);
}

TEST_F(SqlitePreferenceStoreTest, WriteErrorsAtOpenLeaveTheSaveForTheNextRun) {
  Open()->SetInt("coins", 40);
  const std::string saved = ReadBytes(File());
  testing_support::FailingSqliteVfs disk;
  disk.SetFailing(true);
  auto store = Open();
  // Shows that opening did try to write and was refused; otherwise the checks below would prove
  // nothing about write errors.
  EXPECT_GT(disk.Refused(), 0);
  EXPECT_FALSE(store->HasKey("coins"));
  ASSERT_EQ(log_.Messages(LogType::Error).size(), 1u);
  EXPECT_NE(log_.Messages(LogType::Error)[0].find("left as it is"), std::string::npos);
  store.reset();
  EXPECT_TRUE(FilesStartingWith(folder_.Path(), "prefs.sqlite3.corrupt-").empty());
  EXPECT_TRUE(ReadBytes(File()) == saved);

  disk.SetFailing(false);
  EXPECT_EQ(Open()->GetInt("coins"), 40);
}

TEST_F(SqlitePreferenceStoreTest, WriteErrorsInFlushesAreSaidOnceUntilAFlushPasses) {
  testing_support::FailingSqliteVfs disk;
  auto store = Open();
  store->SetInt("coins", 1);
  store->Flush();
  disk.SetFailing(true);
  // Setting 2 to 50 makes 49 failed flushes that share one message. Each new value replaces the
  // pending one, so only 50 is left to be saved.
  for (int coins = 2; coins <= 50; ++coins) {
    store->SetInt("coins", coins);
    store->Flush();
  }
  EXPECT_TRUE(store->HasPendingChanges());
  EXPECT_EQ(log_.Count(LogType::Error, "could not be saved"), 1);
  EXPECT_EQ(log_.Messages(LogType::Error).size(), 1u);

  disk.SetFailing(false);
  store->Flush();
  EXPECT_FALSE(store->HasPendingChanges());
  EXPECT_TRUE(log_.Contains(LogType::Info, "saved again"));
  store.reset();
  EXPECT_EQ(Open()->GetInt("coins"), 50);
}

// Sets or clears a file's or folder's immutable flag, which even root cannot write past; false with the reason when
// the file system does not take it.
bool SetImmutable(const fs::path& path, bool immutable, std::string& problem) {
  // A descriptor open for reading is enough to change the flags, and O_NONBLOCK keeps the open
  // from waiting on a special file. The change itself needs a privilege ordinary users lack, so a
  // refusal is an expected outcome.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  int flags = 0;
  bool ok = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    // The call that sets flags replaces the whole set, so the current flags are read first and one
    // bit is changed.
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  // errno is read before the close, which could overwrite it.
  if (!ok) problem = std::string("the immutable flag is refused here: ") + std::strerror(errno);
  if (fd >= 0) close(fd);
  return ok;
}

// The immutable flag on a path while it lives.
class Immutable {
 public:
  // A refusal is not a failure: Set then returns false, Problem gives the reason, and the tests
  // skip.
  explicit Immutable(fs::path path) : path_(std::move(path)) { set_ = SetImmutable(path_, true, problem_); }
  // The flag has to go before the temporary folder is removed, because immutable entries cannot be
  // deleted. A local in the test body is destroyed before the fixture's folder, which gives that
  // order.
  ~Immutable() { Clear(); }
  void Clear() {
    std::string ignored;
    // Nothing is undone if the flag was never set, and a second call does nothing, so a test can
    // clear it early and leave the destructor to run as usual.
    if (set_) SetImmutable(path_, false, ignored);
    set_ = false;
  }
  bool Set() const { return set_; }
  const std::string& Problem() const { return problem_; }

 private:
  fs::path path_;
  bool set_ = false;
  std::string problem_;
};

// A save whose header says it was written by a newer format, which SQLite may read but must not write.
void MarkReadOnlyInItsHeader(const fs::path& file) {
  std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
  // Byte 18 of an SQLite header is the version needed for writing, where 2 is the highest in use.
  // The version needed for reading is the next byte and stays as it was.
  out.seekp(18);
  out.put(3);
}

TEST_F(SqlitePreferenceStoreTest, SaveThatLoadsButCannotBeWrittenKeepsItsValuesAndSaysSoOnce) {
  {
    auto store = Open();
    store->SetInt("coins", 40);
    store->SetString("name", "Ada");
  }
  MarkReadOnlyInItsHeader(File());
  const std::string saved = ReadBytes(File());
  auto store = Open();
  // Opening gives no hint of the trouble, which first shows when a flush tries to write.
  EXPECT_TRUE(log_.Entries().empty());
  EXPECT_EQ(store->GetInt("coins"), 40);
  EXPECT_EQ(store->GetString("name"), "Ada");
  // Setting 41 to 99 makes 59 flushes, all refused, with a single message expected.
  for (int coins = 41; coins < 100; ++coins) {
    store->SetInt("coins", coins);
    store->Flush();
  }
  EXPECT_TRUE(store->HasPendingChanges());
  EXPECT_EQ(store->GetInt("coins"), 99);
  ASSERT_EQ(log_.Messages(LogType::Error).size(), 1u);
  EXPECT_NE(log_.Messages(LogType::Error)[0].find("could not be saved (attempt to write a readonly database)"),
            std::string::npos)
      << log_.Messages(LogType::Error)[0];
  // Destroying the store flushes once more, and that attempt must leave the file's bytes alone
  // too.
  store.reset();
  EXPECT_TRUE(FilesStartingWith(folder_.Path(), "prefs.sqlite3.corrupt-").empty());
  EXPECT_TRUE(ReadBytes(File()) == saved);
}

TEST_F(SqlitePreferenceStoreTest, ImmutableSaveLoadsAndIsWrittenOnceTheFlagIsGone) {
  Open()->SetInt("coins", 40);
  // The flag is on the file alone, so the folder still accepts new files.
  Immutable flag(File());
  if (!flag.Set()) GTEST_SKIP() << flag.Problem();
  auto store = Open();
  EXPECT_EQ(store->GetInt("coins"), 40);
  for (int coins = 41; coins <= 60; ++coins) {
    store->SetInt("coins", coins);
    store->Flush();
  }
  EXPECT_EQ(log_.Count(LogType::Error, "could not be saved"), 1);
  EXPECT_EQ(log_.Messages(LogType::Error).size(), 1u);
  // The store was opened while the file refused writing, yet the same object has to save once the
  // flag is gone, without a reopen.
  flag.Clear();
  store->Flush();
  EXPECT_FALSE(store->HasPendingChanges());
  store.reset();
  EXPECT_TRUE(FilesStartingWith(folder_.Path(), "prefs.sqlite3.corrupt-").empty());
  EXPECT_EQ(Open()->GetInt("coins"), 60);
}

// Opens the save found in a folder that cannot be written, and expects it loaded read-only, said once.
void ExpectLoadedReadOnly(const fs::path& folder, testing_support::LogRecorder& log) {
  const fs::path file = folder / SqlitePreferenceStore::kFileName;
  const std::string saved = ReadBytes(file);
  log.Clear();
  auto store = SqlitePreferenceStore::Open(folder);
  EXPECT_EQ(store->GetInt("coins"), 40);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].type, LogType::Warning);
  EXPECT_NE(log.Entries()[0].message.find("read-only"), std::string::npos) << log.Entries()[0].message;
  EXPECT_NE(log.Entries()[0].message.find("will not be kept"), std::string::npos) << log.Entries()[0].message;
  store->SetInt("coins", 41);
  store->Flush();
  // Nothing stays pending here, unlike with a save that loads but fails to flush: the warning at
  // opening already said that changes will not be kept.
  EXPECT_FALSE(store->HasPendingChanges());
  EXPECT_EQ(store->GetInt("coins"), 41);
  store.reset();
  // Neither the flush nor the destructor may add to the warning from opening.
  EXPECT_EQ(log.Entries().size(), 1u);
  EXPECT_TRUE(ReadBytes(file) == saved);
  // The save itself is the one match, so opening left no log, shared-memory file or moved copy
  // beside it.
  EXPECT_EQ(FilesStartingWith(folder, "prefs.sqlite3").size(), 1u);
}

TEST_F(SqlitePreferenceStoreTest, SaveOnReadOnlyMediaLoadsReadOnly) {
  Open()->SetInt("coins", 40);
  testing_support::ScratchMount view = testing_support::ScratchMount::ReadOnlyView(folder_.Path());
  if (!view.Mounted()) GTEST_SKIP() << view.Problem();
  ExpectLoadedReadOnly(view.MountPoint(), log_);
}

TEST_F(SqlitePreferenceStoreTest, SaveInAFolderWithoutWritePermissionLoadsReadOnly) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes past a folder's permissions; the read-only mount covers this";
  Open()->SetInt("coins", 40);
  // Read and execute still let the save be found and opened, while new files in the folder are
  // refused.
  fs::permissions(folder_.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  ExpectLoadedReadOnly(folder_.Path(), log_);
  // The folder cannot be emptied without write permission. A failed ASSERT in the helper returns
  // from the helper only, so this line still runs.
  fs::permissions(folder_.Path(), fs::perms::owner_all);
}

TEST_F(SqlitePreferenceStoreTest, SaveInAnImmutableFolderLoadsReadOnly) {
  Open()->SetInt("coins", 40);
  // On a folder the flag stops files from being created or removed inside it, for root as well.
  Immutable flag(folder_.Path());
  if (!flag.Set()) GTEST_SKIP() << flag.Problem();
  ExpectLoadedReadOnly(folder_.Path(), log_);
}

// Leaves the save with a -wal of six commits, each setting "step" to its number, that no checkpoint has taken in.
void LeaveSixCommitsInTheLog(const fs::path& folder) {
  SqlitePreferenceStore::Open(folder)->SetInt("step", 0);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2((folder / SqlitePreferenceStore::kFileName).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr),
            SQLITE_OK);
  // Without this option, closing the last connection would move the commits into the main file and
  // delete the log.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // Each UPDATE runs outside a transaction, so it commits by itself and adds its changed page to
  // the log as a frame of its own.
  for (int step = 1; step <= 6; ++step)
    EXPECT_EQ(sqlite3_exec(db, ("UPDATE prefs SET value = " + std::to_string(step) + " WHERE key = 'step'").c_str(),
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
  sqlite3_close(db);
}

TEST_F(SqlitePreferenceStoreTest, LogDamagedMidwayIsKeptBesideTheSaveAndSaidSo) {
  struct Case {
    const char* name;
    bool damage;
    int step;
  };
  // Each frame's checksum builds on the frame before it, so replay stops at the first bad one.
  // Damage in the third frame leaves commits 1 and 2, and "step" reads 2.
  for (const Case& c : {Case{"whole log", false, 6}, Case{"third frame damaged", true, 2}}) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const fs::path log = folder.Path() / "prefs.sqlite3-wal";
    LeaveSixCommitsInTheLog(folder.Path());
    // A log is a 32-byte header followed by frames of a 24-byte header and a 4096-byte page, so
    // six frames need 32 + 6 * 4120 = 24752 bytes.
    ASSERT_GE(fs::file_size(log), 32u + 6 * (24 + 4096));
    if (c.damage) {
      std::fstream out(log, std::ios::in | std::ios::out | std::ios::binary);
      // 32 + 2 * 4120 = 8272 skips the first two frames, and 24 + 1000 more lands at byte 9296,
      // inside the page held by the third.
      out.seekp(32 + 2 * (24 + 4096) + 24 + 1000);
      out << std::string(16, '\x5a');
    }
    // Taken before the store opens, because recovery and closing can both change or remove the
    // log.
    const std::string found = ReadBytes(log);

    log_.Clear();
    auto store = SqlitePreferenceStore::Open(folder.Path());
    EXPECT_EQ(store->GetInt("step"), c.step);
    // A file under this name must not outlive the opening, whether the log was whole or damaged.
    EXPECT_FALSE(fs::exists(folder.Path() / "prefs.sqlite3-wal.at-open"));
    const std::vector<std::string> kept = FilesStartingWith(folder.Path(), "prefs.sqlite3-wal.unrecovered-");
    if (!c.damage) {
      EXPECT_TRUE(log_.Entries().empty());
      EXPECT_TRUE(kept.empty());
      continue;
    }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(ReadBytes(folder.Path() / kept[0]) == found);
    ASSERT_EQ(log_.Messages(LogType::Error).size(), 1u);
    const std::string line = log_.Messages(LogType::Error)[0];
    // Six commits less the two recovered leave the 4 changes named in the message, which also has
    // to name the kept copy.
    for (const std::string& part : {std::string("4 changes"), std::string("not recovered"), kept[0]})
      EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;
    // The damage is in the log, so the save itself stays in place.
    EXPECT_TRUE(FilesStartingWith(folder.Path(), "prefs.sqlite3.corrupt-").empty());
  }
}

}  // namespace
