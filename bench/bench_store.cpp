// The save store's write path (encipher key and value, set, flush to SQLite)
// against the floor it stands on: one upsert and commit of the same stored
// bytes straight through sqlite3, on a file set up the same way.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/AESEncryption.h"
#include "foundation/DataManager.h"
#include "foundation/Singleton.h"

namespace {

namespace fs = std::filesystem;

const std::string kKey = "ChapterCurCoinValuechapter:1";
const std::string kValue = "123456789012345678901234567890";  // 30 bytes

class BenchDir {
 public:
  BenchDir() {
    std::string pattern = (fs::temp_directory_path() / "ashgrove-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  std::string File(const char* name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The game's stack: an engine over the SQLite preference store.
class SaveStoreRig {
 public:
  explicit SaveStoreRig(const std::string& file) {
    engine::Log::SetEnabled(false);
    foundation::SingletonRegistry::Reset();
    AESEncryption::Configure("q7Lm2Xw9", {1, 2, 3, 4, 5, 6, 7, 8});
    std::string error;
    engine::Engine::Options options;
    options.prefs = engine::OpenSqlitePreferenceStore(file, error);
    ok = options.prefs != nullptr;
    engine = std::make_unique<engine::Engine>(std::move(options));
  }
  void Save() { DataManager::inst().SaveData(kKey, kValue); }
  bool ok = false;
  std::unique_ptr<engine::Engine> engine;
};

// The same table, pragmas and statements, used directly.
class DirectRig {
 public:
  explicit DirectRig(const std::string& file) {
    ok = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                         nullptr) == SQLITE_OK &&
         sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; CREATE TABLE IF NOT EXISTS prefs "
                           "(key BLOB PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
                      nullptr, nullptr, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "BEGIN IMMEDIATE", -1, &begin_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "COMMIT", -1, &commit_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_,
                            "INSERT INTO prefs (key, type, value) VALUES (?1, 0, ?2) ON CONFLICT(key) DO UPDATE SET "
                            "type = excluded.type, value = excluded.value",
                            -1, &upsert_, nullptr) == SQLITE_OK;
    storedKey_ = AESEncryption::AESEncrypt(kKey);
    storedValue_ = AESEncryption::AESEncrypt(kValue);
  }
  ~DirectRig() {
    sqlite3_finalize(begin_);
    sqlite3_finalize(commit_);
    sqlite3_finalize(upsert_);
    sqlite3_close_v2(db_);
  }
  void Save() {
    Step(begin_);
    sqlite3_bind_blob(upsert_, 1, storedKey_.data(), static_cast<int>(storedKey_.size()), SQLITE_STATIC);
    sqlite3_bind_blob(upsert_, 2, storedValue_.data(), static_cast<int>(storedValue_.size()), SQLITE_STATIC);
    Step(upsert_);
    Step(commit_);
  }
  bool ok = false;

 private:
  static void Step(sqlite3_stmt* s) {
    sqlite3_step(s);
    sqlite3_reset(s);
  }
  sqlite3* db_ = nullptr;
  sqlite3_stmt *begin_ = nullptr, *commit_ = nullptr, *upsert_ = nullptr;
  std::string storedKey_, storedValue_;
};

void BM_SaveData_SqliteStore(benchmark::State& state) {
  BenchDir dir;
  SaveStoreRig rig(dir.File("store.db"));
  if (!rig.ok) return state.SkipWithError("cannot open the store");
  for (auto _ : state) rig.Save();
}
BENCHMARK(BM_SaveData_SqliteStore);

void BM_SaveData_DirectSqlite(benchmark::State& state) {
  BenchDir dir;
  AESEncryption::Configure("q7Lm2Xw9", {1, 2, 3, 4, 5, 6, 7, 8});
  DirectRig rig(dir.File("direct.db"));
  if (!rig.ok) return state.SkipWithError("cannot open the database");
  for (auto _ : state) rig.Save();
}
BENCHMARK(BM_SaveData_DirectSqlite);

// Both paths interleaved, so drift in the machine hits both alike; the
// counter "ratio" is store time over direct time (goal: under 1.3).
void BM_SaveData_Ratio(benchmark::State& state) {
  BenchDir dir;
  SaveStoreRig store(dir.File("store.db"));
  DirectRig direct(dir.File("direct.db"));
  if (!store.ok || !direct.ok) return state.SkipWithError("cannot open the files");
  using Clock = std::chrono::steady_clock;
  Clock::duration storeTime{}, directTime{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    store.Save();
    auto t1 = Clock::now();
    direct.Save();
    auto t2 = Clock::now();
    storeTime += t1 - t0;
    directTime += t2 - t1;
  }
  const double s = std::chrono::duration<double>(storeTime).count();
  const double d = std::chrono::duration<double>(directTime).count();
  state.counters["ratio"] = d > 0 ? s / d : 0;
  state.counters["store_us"] = benchmark::Counter(s * 1e6 / static_cast<double>(state.iterations()));
  state.counters["direct_us"] = benchmark::Counter(d * 1e6 / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SaveData_Ratio)->MinTime(2.0);

}  // namespace
