// The main screen's buy test over every attribute of a chapter near the top
// levels, where an uncached price would walk seventy growth steps, beside the
// walk itself: what keeping the price per level saves on each coin change.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "BenchGame.h"
#include "club/AttributeBase.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/Boot.h"
#include "foundation/Settings.h"
#include "foundation/Singleton.h"

namespace {

struct Rig {
  Rig() {
    BootOptions options = bench::QuietStart();
    eng = CreateGameEngine(std::move(options));
  }
  ~Rig() {
    eng.reset();
    foundation::SingletonRegistry::Reset();
  }
  std::unique_ptr<engine::Engine> eng;
};

void BM_GetCanUpgrade_AllAttributes_NearTheTop(benchmark::State& state) {
  Rig rig;
  Chapter::AttributeInfoDic attributes = Chapter::AttributeInfoDic::Create("chapter:2", {});
  for (const auto& [uid, attribute] : attributes) attribute->level = attribute->GetLevelMax() - 1;
  const std::optional<std::string> coins = std::string("123456789012.50");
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
BENCHMARK(BM_GetCanUpgrade_AllAttributes_NearTheTop);

// One main price worked out from the initial level, as every call would without the cache.
void BM_MainPriceWalk_Level71(benchmark::State& state) {
  Rig rig;
  for (auto _ : state) benchmark::DoNotOptimize(Chapter::MainNeedPrice(0.5f, 1000.0f, 1, 71));
}
BENCHMARK(BM_MainPriceWalk_Level71);

}  // namespace
