// The tracking client's cost: building and signing one document beside a
// plain nlohmann dump of the same object (the baseline), and one frame of the
// unsent-event store sending five documents through the fake transport.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchGame.h"
#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "foundation/Boot.h"
#include "foundation/Settings.h"
#include "foundation/Singleton.h"
#include "platform/GFBrokenNetworkLog.h"
#include "platform/GlimmerfoldHelper.h"

namespace {

constexpr const char* kKey = "00112233445566ff";

struct Game {
  Game() {
    BootOptions options = bench::QuietStart();
    Settings::inst().appId = "1112";
    Settings::inst().appKey = kKey;
    Settings::inst().trackingHost = "http://127.0.0.1:9";
    eng = CreateGameEngine(std::move(options));
    transport = std::make_shared<engine::FakeHttpTransport>(
        [](const engine::HttpRequest&) { return engine::HttpResult{200, "ok", ""}; });
    eng->SetHttpTransport(transport);
    eng->Prefs().SetInt("_GF_INSTALL", 1);
    helper = GlimmerfoldHelper::inst();
    helper->Init("1112", kKey);
  }
  ~Game() {
    eng.reset();
    foundation::SingletonRegistry::Reset();
  }
  std::unique_ptr<engine::Engine> eng;
  std::shared_ptr<engine::FakeHttpTransport> transport;
  GlimmerfoldHelper* helper = nullptr;
};

const std::vector<runtime::Box> kValues = {runtime::Box("UpgradeConsumer"), runtime::Box(1), runtime::Box("actor:3"),
                                           runtime::Box(1234.5), runtime::Box("15")};

void BM_TrackingDocumentBuildAndSign(benchmark::State& state) {
  Game game;
  for (auto _ : state) {
    const std::string doc = game.helper->BuildDocument("useDiamond", kValues);
    std::string sign = GlimmerfoldHelper::Sign(doc, kKey);
    benchmark::DoNotOptimize(sign);
  }
}
BENCHMARK(BM_TrackingDocumentBuildAndSign);

void BM_TrackingDocumentDumpBaseline(benchmark::State& state) {
  Game game;
  const auto doc = nlohmann::ordered_json::parse(game.helper->BuildDocument("useDiamond", kValues));
  for (auto _ : state) {
    std::string text = doc.dump();
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_TrackingDocumentDumpBaseline);

// One frame in which the store sends five kept documents; the completions of
// the previous frame's five are handled outside the timing.
void BM_UnsentStoreFrameSendingFive(benchmark::State& state) {
  Game game;
  const std::string doc = game.helper->BuildDocument("useDiamond", kValues);
  game.eng->Frame(1.0f / 60);  // the store's first frame
  game.eng->SetReachability(engine::Reachability::ViaLocalAreaNetwork);
  std::size_t sent = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 5; ++i) GFBrokenNetworkLog::AddNewLog(doc);
    state.ResumeTiming();
    game.eng->Frame(1.0f / 60);
    state.PauseTiming();
    sent += 5;
    game.eng->Frame(1.0f / 60);
    state.ResumeTiming();
  }
  if (game.transport->requests().size() != sent) state.SkipWithError("the store did not send five a frame");
  state.SetItemsProcessed(static_cast<std::int64_t>(sent));
}
BENCHMARK(BM_UnsentStoreFrameSendingFive);

}  // namespace
