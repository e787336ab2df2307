// One visit's pay-out (coins added, stored and announced) and the main
// screen's question on every coin change (can each attribute be bought?),
// beside the save store's own write (bench_store.cpp).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BenchGame.h"
#include "club/ChapterManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "foundation/Boot.h"
#include "foundation/EventManager.h"
#include "foundation/Settings.h"
#include "foundation/Singleton.h"

namespace {

namespace fs = std::filesystem;

struct Club {
  explicit Club(bool onDisk) {
    BootOptions options = bench::QuietStart();
    if (onDisk) {
      std::string pattern = (fs::temp_directory_path() / "ashgrove-bench-XXXXXX").string();
      if (mkdtemp(pattern.data())) dir = pattern;
      std::string error;
      options.prefs = engine::OpenSqlitePreferenceStore(dir + "/store.db", error);
      ok = options.prefs != nullptr;
    }
    eng = CreateGameEngine(std::move(options));
    chapter = ChapterManager::inst()->GetCurChapterControl();
    // The listeners a running main screen has on a pay-out.
    for (const char* name : {"FLUSH_DATA_PLAYER_COIN", "Flush_Red_Dot_UI", "FLUSH_CHAPTER_MANAGER_UI"})
      EventManager::inst().AddListener(name, runtime::Handler::Lambda([this](const runtime::Box& b) {
                                         heard += b.IsNull() ? 1 : 2;
                                       }));
  }
  ~Club() {
    eng.reset();
    foundation::SingletonRegistry::Reset();
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }
  bool ok = true;
  std::string dir;
  std::unique_ptr<engine::Engine> eng;
  ChapterControl* chapter = nullptr;
  long heard = 0;
};

void PayOut(benchmark::State& state, bool onDisk, const char* amount = "11.00") {
  Club club(onDisk);
  if (!club.ok || !club.chapter) return state.SkipWithError("no club");
  const std::optional<std::string> visit = std::string(amount);
  for (auto _ : state) club.chapter->AddCoin(visit);
  benchmark::DoNotOptimize(club.heard);
}

void BM_AddCoin_MemoryStore(benchmark::State& state) { PayOut(state, false); }
BENCHMARK(BM_AddCoin_MemoryStore);

void BM_AddCoin_SqliteStore(benchmark::State& state) { PayOut(state, true); }
BENCHMARK(BM_AddCoin_SqliteStore);

// Adding 0 stores the same text each time, as BM_SaveData_SqliteStore does:
// the difference to that one is the pay-out's own work.
void BM_AddCoin_SqliteStore_SameText(benchmark::State& state) { PayOut(state, true, "0"); }
BENCHMARK(BM_AddCoin_SqliteStore_SameText);

void BM_GetCanUpgrade_AllAttributes(benchmark::State& state) {
  Club club(false);
  if (!club.chapter) return state.SkipWithError("no club");
  club.chapter->AddCoin(std::string("123456.50"));
  const std::optional<std::string> coins = club.chapter->GetCoin();
  const auto& attributes = club.chapter->GetAttributeInfoDic();
  for (auto _ : state) {
    int can = 0;
    for (const auto& [uid, attribute] : attributes) {
      std::optional<std::string> price;
      can += attribute->GetCanUpgrade(coins, price) ? 1 : 0;
      benchmark::DoNotOptimize(price);
    }
    benchmark::DoNotOptimize(can);
  }
}
BENCHMARK(BM_GetCanUpgrade_AllAttributes);

}  // namespace
