// The on-disk preference store: one SQLite table of key, type and value.
// Reads and writes go to an in-memory mirror; Flush writes every change since
// the previous flush in one transaction, so a killed process finds either all
// of a flush or none of it.
#include <sqlite3.h>

#include <cctype>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <system_error>
#include <utility>

#include "engine/Log.h"
#include "engine/PreferenceMirror.h"

namespace engine {
namespace {

using Type = PreferenceType;
using Entry = PreferenceEntry;

class Statement {
 public:
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(stmt_); }

  bool Prepare(sqlite3* db, const char* sql) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) == SQLITE_OK;
  }
  sqlite3_stmt* get() const { return stmt_; }
  // Runs a statement without results, leaving it ready for the next run.
  int Run() {
    const int rc = sqlite3_step(stmt_);
    Clear();
    return rc;
  }
  // Bound bytes are not copied: nothing may stay bound after a run.
  void Clear() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// A zero-length blob needs a non-null pointer, or SQLite binds NULL.
int BindBytes(sqlite3_stmt* stmt, int index, std::string_view bytes) {
  return sqlite3_bind_blob64(stmt, index, bytes.empty() ? "" : bytes.data(), bytes.size(), SQLITE_STATIC);
}

std::string ColumnBytes(sqlite3_stmt* stmt, int column) {
  const void* data = sqlite3_column_blob(stmt, column);
  const int size = sqlite3_column_bytes(stmt, column);
  if (!data || size <= 0) return {};
  return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

class SqlitePreferenceStore final : public MirroredPreferenceStore {
 public:
  explicit SqlitePreferenceStore(sqlite3* db) : db_(db) {}
  ~SqlitePreferenceStore() override {
    // A clean close keeps what was written since the last flush.
    Flush();
    Close();
  }

  bool Init(std::string& error) {
    if (!Exec("PRAGMA journal_mode=WAL", "wal", error)) return false;
    // In WAL mode a commit survives a killed process at this level; only a
    // power cut can drop the newest commits, and never corrupts the file.
    if (!Exec("PRAGMA synchronous=NORMAL", nullptr, error)) return false;
    // A new store gets its table and its mark in one commit, and an old one
    // of ours (unmarked) its mark, so a later open knows the file at once.
    if (!Exec("BEGIN IMMEDIATE", nullptr, error)) return false;
    if (!Exec("CREATE TABLE IF NOT EXISTS prefs (key BLOB PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
              "WITHOUT ROWID",
              nullptr, error) ||
        (ApplicationId() != kPreferenceStoreApplicationId &&
         !Exec(("PRAGMA application_id=" + std::to_string(kPreferenceStoreApplicationId)).c_str(), nullptr, error)) ||
        !Exec("COMMIT", nullptr, error)) {
      if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return false;
    }
    if (!begin_.Prepare(db_, "BEGIN IMMEDIATE") || !commit_.Prepare(db_, "COMMIT") ||
        !rollback_.Prepare(db_, "ROLLBACK") ||
        !upsert_.Prepare(db_,
                         "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value") ||
        !delete_.Prepare(db_, "DELETE FROM prefs WHERE key = ?1") || !deleteAll_.Prepare(db_, "DELETE FROM prefs")) {
      error = sqlite3_errmsg(db_);
      return false;
    }
    return Load(error);
  }

  std::string LastFlushError() const override { return lastFlushError_; }

  // The primary result code of the latest failure on this connection.
  int ErrorCode() const { return sqlite3_errcode(db_) & 0xff; }

  bool Flush() override {
    if (!db_) return false;
    if (!clearAll_ && pending_.empty()) {
      lastFlushError_.clear();
      return true;
    }
    if (begin_.Run() != SQLITE_DONE) return Fail("begin");
    if (clearAll_ && deleteAll_.Run() != SQLITE_DONE) return Fail("delete all");
    for (const std::string& key : pending_) {
      auto entry = entries().find(key);
      if (entry == entries().end()) {
        if (BindBytes(delete_.get(), 1, key) != SQLITE_OK || delete_.Run() != SQLITE_DONE) return Fail("delete");
        continue;
      }
      sqlite3_stmt* s = upsert_.get();
      const Entry& e = entry->second;
      int rc = BindBytes(s, 1, key);
      if (rc == SQLITE_OK) rc = sqlite3_bind_int(s, 2, static_cast<int>(e.type));
      if (rc == SQLITE_OK) {
        switch (e.type) {
          case Type::Text: rc = BindBytes(s, 3, e.text); break;
          case Type::Int: rc = sqlite3_bind_int(s, 3, e.i); break;
          case Type::Float: rc = sqlite3_bind_double(s, 3, static_cast<double>(e.f)); break;
        }
      }
      // A value SQLite refuses to bind must not go in as NULL.
      if (rc != SQLITE_OK || upsert_.Run() != SQLITE_DONE) return Fail("write");
    }
    if (commit_.Run() != SQLITE_DONE) return Fail("commit");
    pending_.clear();
    clearAll_ = false;
    lastFlushError_.clear();
    return true;
  }

 private:
  std::int32_t ApplicationId() {
    Statement s;
    if (!s.Prepare(db_, "PRAGMA application_id") || sqlite3_step(s.get()) != SQLITE_ROW) return 0;
    return sqlite3_column_int(s.get(), 0);
  }

  bool Exec(const char* sql, const char* expect, std::string& error) {
    Statement s;
    if (!s.Prepare(db_, sql)) {
      error = sqlite3_errmsg(db_);
      return false;
    }
    const int rc = sqlite3_step(s.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
      error = sqlite3_errmsg(db_);
      return false;
    }
    if (expect) {
      const unsigned char* got = rc == SQLITE_ROW ? sqlite3_column_text(s.get(), 0) : nullptr;
      if (!got || std::string_view(reinterpret_cast<const char*>(got)) != expect) {
        error = std::string("cannot set ") + sql;
        return false;
      }
    }
    return true;
  }

  bool Load(std::string& error) {
    Statement s;
    if (!s.Prepare(db_, "SELECT key, type, value FROM prefs")) {
      error = sqlite3_errmsg(db_);
      return false;
    }
    int rc;
    std::size_t skipped = 0;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
      std::string key = ColumnBytes(s.get(), 0);
      const int type = sqlite3_column_int(s.get(), 1);
      const int valueType = sqlite3_column_type(s.get(), 2);
      Entry e;
      if (type == static_cast<int>(Type::Text) && (valueType == SQLITE_BLOB || valueType == SQLITE_TEXT)) {
        e.text = ColumnBytes(s.get(), 2);
      } else if (type == static_cast<int>(Type::Int) && valueType == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(s.get(), 2);
        if (v < INT32_MIN || v > INT32_MAX) {
          ++skipped;
          continue;
        }
        e.type = Type::Int;
        e.i = static_cast<std::int32_t>(v);
      } else if (type == static_cast<int>(Type::Float) && (valueType == SQLITE_FLOAT || valueType == SQLITE_NULL)) {
        // SQLite keeps a NaN as NULL.
        e.type = Type::Float;
        e.f = valueType == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                       : static_cast<float>(sqlite3_column_double(s.get(), 2));
      } else {
        ++skipped;
        continue;
      }
      entries().emplace(std::move(key), std::move(e));
    }
    if (rc != SQLITE_DONE) {
      error = sqlite3_errmsg(db_);
      return false;
    }
    if (skipped) Log::Warning("PreferenceStore: skipped " + std::to_string(skipped) + " unreadable entries");
    return true;
  }

  void Changed(std::string_view key) override {
    if (pending_.find(key) == pending_.end()) pending_.emplace(key);
  }
  void ClearedAll() override {
    pending_.clear();
    clearAll_ = true;
  }

  // Leaves the changes pending, so the next flush tries them again.
  bool Fail(const char* step) {
    lastFlushError_ = std::string(step) + ": " + sqlite3_errmsg(db_);
    Log::Error("PreferenceStore: flush failed (" + lastFlushError_ + ")");
    upsert_.Clear();
    delete_.Clear();
    if (!sqlite3_get_autocommit(db_)) rollback_.Run();
    return false;
  }

  // The statements are finalized after this; close_v2 waits for them.
  void Close() {
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }

  sqlite3* db_;
  Statement begin_, commit_, rollback_, upsert_, delete_, deleteAll_;
  // Keys whose row must be made to match the mirror (deleted when not in it).
  std::set<std::string, std::less<>> pending_;
  bool clearAll_ = false;
  std::string lastFlushError_;
};

bool IsDamage(int code) { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT; }

std::string UriPath(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
      uri.push_back(static_cast<char>(c));
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

// Reads what an existing file holds without writing a byte of it: it must be
// a sound store of ours (the one table with its columns, our application id or
// none yet) before it is opened for writing. Read-only SQLite still makes the
// -wal and -shm files of a WAL database; with no -wal the main file is all
// there is and is read as immutable, and whatever side file the look made is
// removed again.
bool InspectExisting(const std::string& path, std::string& error, StoreOpenFailure& why) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const bool hadWal = fs::exists(fs::symlink_status(path + "-wal", ec));
  const bool hadShm = fs::exists(fs::symlink_status(path + "-shm", ec));
  const std::string uri = UriPath(path) + (hadWal ? "?mode=ro" : "?mode=ro&immutable=1");
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  auto finish = [&](bool ok) {
    sqlite3_close_v2(db);
    if (!hadWal) fs::remove(path + "-wal", ec);
    if (!hadShm) fs::remove(path + "-shm", ec);
    return ok;
  };
  auto failed = [&](int code) {
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    why = IsDamage(code & 0xff) ? StoreOpenFailure::Damaged : StoreOpenFailure::Other;
    return finish(false);
  };
  auto foreign = [&](std::string reason) {
    error = std::move(reason);
    why = StoreOpenFailure::Damaged;
    return finish(false);
  };
  if (rc != SQLITE_OK) return failed(rc);
  sqlite3_busy_timeout(db, 1000);
  Statement id;
  if (!id.Prepare(db, "PRAGMA application_id") || (rc = sqlite3_step(id.get())) != SQLITE_ROW) return failed(sqlite3_errcode(db));
  const std::int32_t appId = sqlite3_column_int(id.get(), 0);
  if (appId != 0 && appId != kPreferenceStoreApplicationId)
    return foreign("it is not a preference store: its application id is " + std::to_string(appId));
  // The schema: exactly the one table, with exactly its columns.
  std::vector<std::string> objects;
  {
    Statement q;
    if (!q.Prepare(db, "SELECT type || ' ' || name FROM sqlite_schema ORDER BY 1")) return failed(sqlite3_errcode(db));
    while ((rc = sqlite3_step(q.get())) == SQLITE_ROW)
      objects.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 0)));
    if (rc != SQLITE_DONE) return failed(rc);
  }
  if (objects != std::vector<std::string>{"table prefs"}) {
    std::string list;
    for (const std::string& o : objects) list += (list.empty() ? "" : ", ") + o;
    return foreign("it is not a preference store: it holds " + (list.empty() ? std::string("no table") : list));
  }
  {
    Statement q;
    if (!q.Prepare(db, "SELECT group_concat(name || ' ' || type || ' ' || \"notnull\" || ' ' || pk, ', ') "
                       "FROM pragma_table_info('prefs')") ||
        (rc = sqlite3_step(q.get())) != SQLITE_ROW)
      return failed(sqlite3_errcode(db));
    const unsigned char* text = sqlite3_column_text(q.get(), 0);
    const std::string columns = text ? reinterpret_cast<const char*>(text) : "";
    if (columns != "key BLOB 1 1, type INTEGER 1 0, value  0 0")
      return foreign("it is not a preference store: its table prefs has the columns " + columns);
  }
  // A damaged page is found now, not at some later write.
  {
    Statement q;
    if (!q.Prepare(db, "PRAGMA quick_check")) return failed(sqlite3_errcode(db));
    rc = sqlite3_step(q.get());
    if (rc != SQLITE_ROW) return failed(rc);
    const unsigned char* first = sqlite3_column_text(q.get(), 0);
    const std::string verdict = first ? reinterpret_cast<const char*>(first) : "";
    if (verdict != "ok") return foreign("the integrity check found damage: " + verdict);
  }
  return finish(true);
}

}  // namespace

std::unique_ptr<PreferenceStore> OpenSqlitePreferenceStore(const std::string& path, std::string& error,
                                                           StoreOpenFailure* failure) {
  error.clear();
  StoreOpenFailure ignored;
  StoreOpenFailure& why = failure ? *failure : ignored;
  why = StoreOpenFailure::Other;
  if (path.empty()) {
    error = "no store path";
    return nullptr;
  }
  {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
      error = std::filesystem::is_directory(status) ? "a folder lies where the store file belongs"
                                                    : "what lies at the store path is not a file";
      why = StoreOpenFailure::Damaged;
      return nullptr;
    }
  }
  {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // An empty file is a fresh install, like no file at all.
    if (!ec && size > 0 && !InspectExisting(path, error, why)) return nullptr;
  }
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);  // failure shows up at open
  }
  sqlite3* db = nullptr;
  const int rc =
      sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (IsDamage(rc & 0xff)) why = StoreOpenFailure::Damaged;
    sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 1000);
  auto store = std::make_unique<SqlitePreferenceStore>(db);
  if (!store->Init(error)) {
    if (IsDamage(store->ErrorCode())) why = StoreOpenFailure::Damaged;
    return nullptr;
  }
  why = StoreOpenFailure::None;
  return store;
}

}  // namespace engine
