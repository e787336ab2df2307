// The save store's write path (encipher key and value, set, and the frame's
// commit to SQLite) against the floor it stands on: one upsert and commit of
// the same stored bytes straight through sqlite3, on a file set up the same
// way. Then what the frame commit saves a busy club (commits per simulated
// hour, one a write before it against one a frame that writes now), and what
// opening a long-played club's store costs with its quick_check.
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
#include "BenchGame.h"
#include "club/ChapterManager.h"
#include "foundation/Boot.h"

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
  // A frame that writes: the write, then the frame's one commit.
  void Save() {
    DataManager::inst().SaveData(kKey, kValue);
    engine->Frame(1.0f / 60.0f);
  }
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

// Passes everything to the store, counting the writes and the commits that
// had something to write; with commitEachWrite it commits after every write,
// as the game did before the frame committed.
class CommitCounter final : public engine::ForwardingPreferenceStore {
 public:
  CommitCounter(std::unique_ptr<engine::PreferenceStore> inner, bool commitEachWrite)
      : ForwardingPreferenceStore(std::move(inner)), each_(commitEachWrite) {}
  void SetString(std::string_view k, std::string_view v) override { Wrote([&] { inner().SetString(k, v); }); }
  void SetInt(std::string_view k, std::int32_t v) override { Wrote([&] { inner().SetInt(k, v); }); }
  void SetFloat(std::string_view k, float v) override { Wrote([&] { inner().SetFloat(k, v); }); }
  void DeleteKey(std::string_view k) override { Wrote([&] { inner().DeleteKey(k); }); }
  void DeleteAll() override { Wrote([&] { inner().DeleteAll(); }); }
  bool Flush() override {
    if (dirty_) ++commits;
    dirty_ = false;
    return inner().Flush();
  }
  long writes = 0, commits = 0;

 private:
  template <class F>
  void Wrote(F&& write) {
    write();
    ++writes;
    dirty_ = true;
    if (each_) Flush();
  }
  bool each_;
  bool dirty_ = false;
};

constexpr float kDt = 1.0f / 60.0f;

// A club past its tutorial with every device bought, on a store file.
struct BusyClub {
  BusyClub(const std::string& file, bool commitEachWrite) {
    BootOptions options = bench::QuietStart();
    options.seed = 11;
    std::string error;
    auto store = engine::OpenSqlitePreferenceStore(file, error);
    if (!store) return;
    auto counter = std::make_unique<CommitCounter>(std::move(store), commitEachWrite);
    counted = counter.get();
    options.prefs = std::move(counter);
    eng = CreateGameEngine(std::move(options));
    eng->Prefs().SetString("FirstIn_Destroy", "False");
    DataManager::inst().SaveData("IsCompleteAllGuide", "True");
    StartGame(*eng);
    eng->Frame(kDt);
    chapter = ChapterManager::inst()->GetCurChapterControl();
    if (!chapter) return;
    chapter->AddCoin(std::string("1000000000000000000000000000000"));
    for (int guard = 0; chapter->GetCurDeviceCount() < chapter->GetDeviceMaxCount() && guard < 100; ++guard) {
      if (chapter->IsNeedRefreshChapterModel()) chapter->UpgradeChapterModel();
      chapter->GetAttribute("103")->Upgrade();
      eng->Frame(kDt);
    }
    for (int i = 0; i < 60 * 60; ++i) eng->Frame(kDt);  // the club fills up
  }
  ~BusyClub() {
    eng.reset();
    foundation::SingletonRegistry::Reset();
  }
  std::unique_ptr<engine::Engine> eng;
  CommitCounter* counted = nullptr;
  ChapterControl* chapter = nullptr;
};

// Arg 1: one commit a write (before); arg 0: one commit a frame that writes (now).
void BM_CommitsPerSimulatedHour(benchmark::State& state) {
  BenchDir dir;
  BusyClub club(dir.File("club.db"), state.range(0) == 1);
  if (!club.chapter) return state.SkipWithError("no club");
  const long writes = club.counted->writes, commits = club.counted->commits;
  for (auto _ : state)
    for (int i = 0; i < 60 * 60 * 60; ++i) club.eng->Frame(kDt);
  state.counters["writes"] = static_cast<double>(club.counted->writes - writes);
  state.counters["commits"] = static_cast<double>(club.counted->commits - commits);
}
BENCHMARK(BM_CommitsPerSimulatedHour)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

// A long-played club's store (an hour of a busy club), for what opening it and
// its quick_check alone cost.
const std::string& LongPlayedStore() {
  static BenchDir dir;
  static const std::string file = [] {
    const std::string f = dir.File("long.db");
    BusyClub club(f, false);
    if (club.chapter)
      for (int i = 0; i < 60 * 60 * 60; ++i) club.eng->Frame(kDt);
    return f;
  }();
  return file;
}

// The long-played store with 5000 more entries of 200 bytes (about 1.5 MB), far
// beyond what the game stores, for how the check grows with the file.
const std::string& LargeStore() {
  static BenchDir dir;
  static const std::string file = [] {
    const std::string f = dir.File("large.db");
    std::error_code ec;
    fs::copy_file(LongPlayedStore(), f, ec);
    std::string error;
    if (auto store = engine::OpenSqlitePreferenceStore(f, error)) {
      for (int i = 0; i < 5000; ++i) store->SetString("extra" + std::to_string(i), std::string(200, 'x'));
      store->Flush();
    }
    return f;
  }();
  return file;
}

// Opening a store: read without writing, its schema checked, quick_check, then opened and loaded.
template <const std::string& (*File)()>
void BM_OpenStore(benchmark::State& state) {
  const std::string& file = File();
  std::error_code ec;
  state.counters["bytes"] = static_cast<double>(fs::file_size(file, ec));
  for (auto _ : state) {
    std::string error;
    auto store = engine::OpenSqlitePreferenceStore(file, error);
    if (!store) return state.SkipWithError(error.c_str());
    state.counters["entries"] = static_cast<double>(store->Count());
  }
}
BENCHMARK_TEMPLATE(BM_OpenStore, LongPlayedStore)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_OpenStore, LargeStore)->Unit(benchmark::kMicrosecond);

void BM_QuickCheck(benchmark::State& state) {
  const std::string& file = state.range(0) ? LargeStore() : LongPlayedStore();
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    return state.SkipWithError("cannot open");
  for (auto _ : state) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
    }
    sqlite3_finalize(s);
  }
  sqlite3_close_v2(db);
}
// Arg 0: the long-played store; 1: the large one.
BENCHMARK(BM_QuickCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
