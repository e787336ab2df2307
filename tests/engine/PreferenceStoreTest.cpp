/*
 * Checks the preference store's contract on both backends, then the behaviour that belongs to the
 * SQLite file alone. The typed tests write through one store, call Reopen and read back, so the
 * durable backend has to answer from disk while the memory one answers from the same instance. The
 * SQLite tests add a second, raw connection that sees committed rows, or breaks the table on
 * purpose. The last tests prepare database files by hand to check which ones are refused untouched
 * and which are adopted.
 */
#include "engine/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;

// Owns a fresh folder for one test and removes it with its contents at the end. If the folder
// cannot be made the path stays empty, and the destructor then removes nothing.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::path(::testing::TempDir()) / "ashgrove-prefs-XXXXXX").string();
    // mkdtemp writes the final name over the X characters in place, so it needs the string's own
    // writable buffer.
    char* made = mkdtemp(pattern.data());
    if (made) path_ = made;
  }
  ~TempDir() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Reads the file as another process would: only what was committed.
class RawDb {
 public:
  // Opened without the create flag, so a missing file is an error here and is not quietly made.
  // The store must therefore have created it first.
  explicit RawDb(const std::string& path) { sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr); }
  ~RawDb() { sqlite3_close_v2(db_); }
  int Rows(const std::string& where = "") const {
    std::string sql = "SELECT count(*) FROM prefs" + (where.empty() ? "" : " WHERE " + where);
    sqlite3_stmt* s = nullptr;
    // Stays -1 when the query fails, for example on a missing table, so a failure differs from an
    // empty table's 0.
    int n = -1;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
      n = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    return n;
  }
  bool Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }
  std::string Text(const std::string& sql) const {
    sqlite3_stmt* s = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
      // The text belongs to the statement, so it is copied before sqlite3_finalize. An SQL NULL
      // comes back as a null pointer and leaves the result empty.
      const unsigned char* t = sqlite3_column_text(s, 0);
      if (t) out = reinterpret_cast<const char*>(t);
    }
    sqlite3_finalize(s);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

struct MemoryBackend {
  static constexpr bool kDurable = false;
  std::unique_ptr<engine::PreferenceStore> Open() { return engine::MakeMemoryPreferenceStore(); }
};

struct SqliteBackend {
  static constexpr bool kDurable = true;
  TempDir dir;
  // Built from dir, so dir must stay declared above it.
  std::string file = dir.path() + "/prefs.db";
  std::unique_ptr<engine::PreferenceStore> Open() {
    std::string error;
    auto store = engine::OpenSqlitePreferenceStore(file, error);
    // A non-fatal check, because the ASSERT macros return without a value and cannot be used here.
    // Callers assert on the returned pointer themselves.
    EXPECT_TRUE(store) << error;
    return store;
  }
};

template <class Backend>
class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { store = backend.Open(); ASSERT_TRUE(store); }
  // A durable backend is closed and opened again; the memory one keeps its instance.
  void Reopen() {
    ASSERT_TRUE(store->Flush());
    if constexpr (Backend::kDurable) {
      // Closes the old store before opening the new one. Assigning directly would open the file a
      // second time while the first store still held it.
      store.reset();
      store = backend.Open();
      ASSERT_TRUE(store);
    }
  }
  // Declared before store, so it is destroyed after it: the store closes its file before the
  // temporary folder is removed.
  Backend backend;
  std::unique_ptr<engine::PreferenceStore> store;
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
// Runs every typed test once per backend. Inside them, fixture members need this-> because the
// base class depends on the type parameter.
TYPED_TEST_SUITE(PreferenceStoreTest, Backends);

TYPED_TEST(PreferenceStoreTest, EachTypeReadsBackAndOtherTypesAnswerTheFallback) {
  // Reopen destroys the durable store, so this reference dangles afterwards; a new one is taken
  // from this->store.
  auto& s = *this->store;
  s.SetString("s", "text");
  s.SetInt("i", -42);
  s.SetFloat("f", 0.1f);
  this->Reopen();
  auto& r = *this->store;
  EXPECT_EQ(r.GetString("s"), "text");
  EXPECT_EQ(r.GetInt("i"), -42);
  EXPECT_EQ(r.GetFloat("f"), 0.1f);
  EXPECT_EQ(r.GetString("i", "fb"), "fb");
  EXPECT_EQ(r.GetString("missing", "fb"), "fb");
  EXPECT_EQ(r.GetInt("s", 7), 7);
  // Numbers are not converted between types: a stored float does not answer GetInt, nor an int
  // GetFloat.
  EXPECT_EQ(r.GetInt("f", 7), 7);
  EXPECT_EQ(r.GetFloat("i", 1.5f), 1.5f);
  EXPECT_EQ(r.Count(), 3u);
  // Writing another type replaces the entry.
  r.SetInt("s", 3);
  this->Reopen();
  EXPECT_EQ(this->store->GetString("s", "none"), "none");
  EXPECT_EQ(this->store->GetInt("s"), 3);
  EXPECT_EQ(this->store->Count(), 3u);
}

TYPED_TEST(PreferenceStoreTest, KeysAndValuesAreKeptByteForByte) {
  // The explicit length keeps the zero byte; from a plain literal the string would end after "a".
  // The second value is not valid UTF-8, so any text conversion on the way would alter it.
  const std::string nul("a\0b", 3), bad("\xff\xfe\x80", 3), big(200000, 'x');
  const std::string quote = "'); DROP TABLE prefs; --";
  auto& s = *this->store;
  s.SetString("", "empty key");
  s.SetString(nul, nul);
  s.SetString(bad, bad);
  s.SetString("big", big);
  s.SetString(quote, quote);
  s.SetString("empty", "");
  this->Reopen();
  auto& r = *this->store;
  EXPECT_EQ(r.GetString(""), "empty key");
  EXPECT_EQ(r.GetString(nul), nul);
  // Would be true if the key "a\0b" had been cut at its zero byte.
  EXPECT_FALSE(r.HasKey("a"));
  EXPECT_EQ(r.GetString(bad), bad);
  EXPECT_EQ(r.GetString("big"), big);
  EXPECT_EQ(r.GetString(quote), quote);
  EXPECT_TRUE(r.HasKey("empty"));
  // A stored empty text counts as present, so the fallback must not replace it.
  EXPECT_EQ(r.GetString("empty", "fb"), "");
  EXPECT_EQ(r.Count(), 6u);
}

TYPED_TEST(PreferenceStoreTest, NumbersKeepExtremes) {
  auto& s = *this->store;
  s.SetInt("min", std::numeric_limits<std::int32_t>::min());
  s.SetInt("max", std::numeric_limits<std::int32_t>::max());
  s.SetFloat("inf", std::numeric_limits<float>::infinity());
  s.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
  s.SetFloat("negzero", -0.0f);
  s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  this->Reopen();
  auto& r = *this->store;
  EXPECT_EQ(r.GetInt("min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(r.GetInt("max"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(r.GetFloat("inf"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(r.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  // -0.0f equals 0.0f, so the sign bit is checked instead. The positive fallback 1 makes a missing
  // entry fail.
  EXPECT_TRUE(std::signbit(r.GetFloat("negzero", 1)));
  // NaN is unequal even to itself, so an equality check could not succeed.
  EXPECT_TRUE(std::isnan(r.GetFloat("nan")));
}

TYPED_TEST(PreferenceStoreTest, DeletesAreKeptAcrossFlushes) {
  auto& s = *this->store;
  for (const char* k : {"a", "b", "c"}) s.SetString(k, k);
  this->Reopen();
  this->store->DeleteKey("b");
  // Deleting a key that does not exist must change nothing; the count below stays at 2.
  this->store->DeleteKey("never");
  EXPECT_FALSE(this->store->HasKey("b"));
  this->Reopen();
  EXPECT_FALSE(this->store->HasKey("b"));
  EXPECT_EQ(this->store->Count(), 2u);
  // Deleting everything and writing again in one flush keeps only the new writes.
  this->store->DeleteAll();
  EXPECT_EQ(this->store->Count(), 0u);
  this->store->SetString("a", "again");
  this->Reopen();
  EXPECT_EQ(this->store->Count(), 1u);
  EXPECT_EQ(this->store->GetString("a"), "again");
  // "c" was already on disk from an earlier flush, so this shows that DeleteAll reached the file
  // and not just the values in memory.
  EXPECT_FALSE(this->store->HasKey("c"));
  // A write then its delete before the flush leaves nothing.
  this->store->SetInt("x", 1);
  this->store->DeleteKey("x");
  this->Reopen();
  EXPECT_FALSE(this->store->HasKey("x"));
}

class SqlitePreferenceStoreTest : public ::testing::Test {
 protected:
  // Clears captured messages so that a warning or error from an earlier test cannot satisfy a
  // check here.
  void SetUp() override { engine::Log::ClearCapture(); }
  std::unique_ptr<engine::PreferenceStore> Open() {
    std::string error;
    auto store = engine::OpenSqlitePreferenceStore(file, error);
    EXPECT_TRUE(store) << error;
    return store;
  }
  TempDir dir;
  std::string file = dir.path() + "/data/prefs.db";  // the folder is made on open
};

TEST_F(SqlitePreferenceStoreTest, WritesReachTheFileOnlyAtFlush) {
  auto store = Open();
  ASSERT_TRUE(store);
  // Opened after the store, which creates the file and its table.
  RawDb raw(file);
  EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
  store->SetString("a", "1");
  store->SetInt("b", 2);
  EXPECT_EQ(store->GetString("a"), "1");  // visible at once to the writer
  EXPECT_EQ(raw.Rows(), 0);
  ASSERT_TRUE(store->Flush());
  EXPECT_EQ(raw.Rows(), 2);
  store->DeleteAll();
  store->SetString("c", "3");
  // The deletion and the new write are both still pending, so the other connection keeps seeing
  // the two old rows.
  EXPECT_EQ(raw.Rows(), 2);
  ASSERT_TRUE(store->Flush());
  EXPECT_EQ(raw.Rows(), 1);
  // Keys are stored as blobs, and in SQLite a blob does not equal a text with the same bytes,
  // hence the cast.
  EXPECT_EQ(raw.Rows("key = CAST('c' AS BLOB)"), 1);
}

TEST_F(SqlitePreferenceStoreTest, ClosingKeepsUnflushedWrites) {
  {
    auto store = Open();
    ASSERT_TRUE(store);
    // No Flush follows: the store's destructor at the end of this block has to save the value.
    store->SetString("k", "v");
  }
  auto store = Open();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetString("k"), "v");
}

TEST_F(SqlitePreferenceStoreTest, FailedFlushIsReportedAndRetriedLater) {
  auto store = Open();
  ASSERT_TRUE(store);
  store->SetString("first", "1");
  RawDb raw(file);
  // Taking the table away through the second connection makes the next flush fail while the store
  // stays open.
  ASSERT_TRUE(raw.Exec("DROP TABLE prefs"));
  EXPECT_FALSE(store->Flush());
  EXPECT_TRUE(engine::Log::HasContaining(engine::LogLevel::Error, "PreferenceStore: flush failed"));
  EXPECT_EQ(store->GetString("first"), "1");
  store->SetString("second", "2");
  ASSERT_TRUE(raw.Exec("CREATE TABLE prefs (key BLOB PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID"));
  ASSERT_TRUE(store->Flush());
  // Both rows arrive, so the failed flush kept "first" pending instead of dropping it.
  EXPECT_EQ(raw.Rows(), 2);
}

TEST_F(SqlitePreferenceStoreTest, RowsOfUnknownShapeAreSkippedWithAWarning) {
  {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetString("good", "kept");
  }
  {
    RawDb raw(file);
    // Three different defects: type 9 is unknown, 5000000000 is above the 32-bit maximum of
    // 2147483647, and a text sits under the integer type 1. Together they make up the 3 in the
    // warning.
    ASSERT_TRUE(raw.Exec("INSERT INTO prefs VALUES (CAST('odd' AS BLOB), 9, 'x'), "
                         "(CAST('wide' AS BLOB), 1, 5000000000), (CAST('mixed' AS BLOB), 1, 'text')"));
  }
  auto store = Open();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetString("good"), "kept");
  EXPECT_EQ(store->Count(), 1u);
  EXPECT_TRUE(engine::Log::Has(engine::LogLevel::Warning, "PreferenceStore: skipped 3 unreadable entries"));
}

TEST_F(SqlitePreferenceStoreTest, OpenFailsWithAReason) {
  std::string error;
  EXPECT_EQ(engine::OpenSqlitePreferenceStore(dir.path(), error), nullptr);  // a folder
  EXPECT_FALSE(error.empty());
  const std::string notDb = dir.path() + "/not.db";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // store tries to open it.
  std::ofstream(notDb) << "this is not a database file, just text long enough to have a header";
  EXPECT_EQ(engine::OpenSqlitePreferenceStore(notDb, error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(engine::OpenSqlitePreferenceStore(notDb + "/below/prefs.db", error), nullptr);  // parent is a file
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(engine::OpenSqlitePreferenceStore("", error), nullptr);
  EXPECT_FALSE(error.empty());
}

}  // namespace

namespace {

// Binary mode keeps the bytes unchanged, as the before and after comparison needs. A file that
// cannot be opened reads as empty.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes a database file with the given statements, then closes it (a WAL one leaves no side files).
void MakeDatabase(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
  char* message = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
  sqlite3_free(message);
  sqlite3_close_v2(db);
}

// A table and one row in the store's own layout, with the key as a blob and type 0 for a string.
// It carries no application id, so a case can add a foreign one or leave it unmarked.
const std::string kOurTable =
    "CREATE TABLE prefs (key BLOB PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
    "INSERT INTO prefs VALUES (CAST('k' AS BLOB), 0, 'v');";

}  // namespace

TEST_F(SqlitePreferenceStoreTest, AnythingButASoundStoreOfOursIsRefusedAndLeftByteForByte) {
  struct Case {
    const char* name;
    std::string sql;
    std::string reason;
    bool damagePageOne = false;
  };
  const std::vector<Case> cases = {
      {"another program's tables", "PRAGMA journal_mode=WAL; CREATE TABLE contacts (name TEXT, phone TEXT);"
                                   "INSERT INTO contacts VALUES ('Ada', '555');",
       "it is not a preference store: it holds table contacts"},
      {"our table name, other columns", "CREATE TABLE prefs (name TEXT, setting TEXT);",
       "it is not a preference store: its table prefs has the columns name TEXT 0 0, setting TEXT 0 0"},
      {"our table and one more", "PRAGMA journal_mode=WAL;" + kOurTable + "CREATE TABLE notes (x);",
       "it is not a preference store: it holds table notes, table prefs"},
      {"another application's mark", "PRAGMA application_id=7;" + kOurTable,
       "it is not a preference store: its application id is 7"},
      {"a damaged page", kOurTable, "the integrity check found damage: *** in database main ***\nPage 1: free space corruption",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The index comes from the element's address, which works because c is a reference into the
    // vector; a copy would break the subtraction.
    const std::string path = dir.path() + "/" + std::to_string(&c - cases.data()) + ".db";
    MakeDatabase(path, c.sql);
    if (c.damagePageOne) {
      // The first free block of page 1 points into its cells, with a size past the page.
      std::string bytes = Bytes(path);
      // The four bytes replaced at 0xF00 end at 0xF03, so the file must reach at least that far.
      ASSERT_GT(bytes.size(), 0xF04u);
      // The two bytes form the big-endian offset 0x0F00, the place overwritten below. The block
      // there claims 0xFFFF = 65535 bytes.
      bytes[101] = 0x0F;
      bytes[102] = 0x00;
      bytes.replace(0xF00, 4, std::string("\0\0\xFF\xFF", 4));
      std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    // Taken after the deliberate damage, so the comparison covers what opening does to the file
    // and nothing else.
    const std::string before = Bytes(path);
    std::string error;
    engine::StoreOpenFailure failure = engine::StoreOpenFailure::None;
    EXPECT_EQ(engine::OpenSqlitePreferenceStore(path, error, &failure), nullptr);
    EXPECT_EQ(failure, engine::StoreOpenFailure::Damaged);
    EXPECT_EQ(error, c.reason);
    EXPECT_EQ(Bytes(path), before);
    // Opening a WAL database usually creates the -wal and -shm files, so the cases in WAL mode
    // show that a refusal leaves no trace beside the file either.
    EXPECT_FALSE(fs::exists(path + "-wal"));
    EXPECT_FALSE(fs::exists(path + "-shm"));
    EXPECT_FALSE(fs::exists(path + "-journal"));
  }
}

TEST_F(SqlitePreferenceStoreTest, AnUnmarkedStoreOfOursOpensAndIsMarkedAsANewOneIs) {
  const std::string old = dir.path() + "/old.db";
  MakeDatabase(old, "PRAGMA journal_mode=WAL;" + kOurTable);
  // Runs the same checks on an existing store without a mark and on a path where no file exists
  // yet.
  for (const std::string& path : {old, file}) {
    SCOPED_TRACE(path);
    std::string error;
    auto store = engine::OpenSqlitePreferenceStore(path, error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->GetString("k"), path == old ? "v" : "");
    // Read while the store is still open and without a Flush, so the mark must be committed by
    // opening alone.
    RawDb raw(path);
    EXPECT_EQ(raw.Text("PRAGMA application_id"), std::to_string(engine::kPreferenceStoreApplicationId));
  }
  // And a marked store opens again as it is.
  std::string error;
  // The store from the loop was closed at the end of its pass, so this opens the file with the
  // mark already written.
  auto again = engine::OpenSqlitePreferenceStore(old, error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(again->GetString("k"), "v");
}

