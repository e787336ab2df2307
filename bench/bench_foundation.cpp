// Event bus dispatch and one keyed-timer tick.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/EventManager.h"
#include "foundation/GameManager.h"
#include "foundation/Singleton.h"
#include "foundation/TimeHelper.h"

namespace {

// Adds up the payloads it receives; with a payload of 1 the sum equals the number of deliveries.
struct Sink {
  long hits = 0;
  void On(const Box& b) { hits += b.AsInt(); }
};

void BM_EventManagerDispatch(benchmark::State& state) {
  foundation::SingletonRegistry::Reset();
  std::vector<Sink> sinks(static_cast<std::size_t>(state.range(0)));
  // Each handler keeps the address of its sink, so the vector gets its full size beforehand and
  // must not grow while the listeners are registered.
  for (auto& s : sinks) EventManager::inst().AddListener("FLUSH_DATA_PLAYER_COIN", Handler(&s, &Sink::On));
  const Box payload(1);
  for (auto _ : state) EventManager::inst().Dispatch("FLUSH_DATA_PLAYER_COIN", payload);
  benchmark::DoNotOptimize(sinks.front().hits);
  // Counts one item per listener reached, so the rates for 1, 10 and 100 listeners compare as cost
  // per delivery.
  state.SetItemsProcessed(state.iterations() * state.range(0));
  foundation::SingletonRegistry::Reset();
}
BENCHMARK(BM_EventManagerDispatch)->Arg(1)->Arg(10)->Arg(100);

void BM_TimeHelperTick1000(benchmark::State& state) {
  foundation::SingletonRegistry::Reset();
  engine::Log::SetEnabled(false);
  {
    // The inner scope destroys the engine before the singletons are reset below.
    engine::Engine eng(engine::Engine::Options{});
    GameManager::inst()->curGameState(GameState::Play);
    TimeHelper* th = TimeHelper::inst();
    long fired = 0;
    Handler end = Handler::Lambda([&fired](const Box&) { ++fired; });
    // Reads the value on each call but adds to `fired` only when it is negative.
    Handler frame = Handler::Lambda([&fired](const Box& b) { fired += b.AsDouble() < 0; });
    // Distinct keys give 1000 separate timers, and the huge duration keeps them from running out
    // during the measurement.
    for (int i = 0; i < 1000; ++i) th->PlayTime("timer" + std::to_string(i), 1e9, end, true, frame);
    for (auto _ : state) th->Tick();
    benchmark::DoNotOptimize(fired);
  }
  foundation::SingletonRegistry::Reset();
}
BENCHMARK(BM_TimeHelperTick1000);

}  // namespace
