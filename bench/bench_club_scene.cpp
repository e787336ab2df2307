// One engine frame of a full club (24 devices training, a full queue, every
// student moving, the world effects they raise) and a headless simulated hour
// of it. Goal: about 17 us a frame, so an hour (216,000 frames) in under 4 s.
// The queue is fed faster than the devices empty it, so it stays full.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchGame.h"
#include "club/ChapterManager.h"
#include "club/ChargesManager.h"
#include "club/ConsumerManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/Boot.h"
#include "foundation/Settings.h"
#include "foundation/Singleton.h"

constexpr float kDt = 1.0f / 60.0f;

// Out of line and unmangled, so that callgrind counts just these frames
// (scripts/bench: --toggle-collect=ashgrove_full_club_frames).
extern "C" [[gnu::noinline]] void ashgrove_full_club_frames(engine::Engine& eng, int frames) {
  for (int i = 0; i < frames; ++i) eng.Frame(kDt);
}

namespace {

struct FullClub {
  FullClub() {
    BootOptions options = bench::QuietStart();
    options.seed = 11;
    eng = CreateGameEngine(std::move(options));
    StartGame(*eng);
    eng->Frame(kDt);
    chapter = ChapterManager::inst()->GetCurChapterControl();
    if (!chapter) return;
    chapter->AddCoin(std::string("1000000000000000000000000000000"));
    // Every device, bought the way a player does, expanding when due.
    for (int guard = 0; chapter->GetCurDeviceCount() < chapter->GetDeviceMaxCount() && guard < 100; ++guard) {
      if (chapter->IsNeedRefreshChapterModel()) chapter->UpgradeChapterModel();
      chapter->GetAttribute("103")->Upgrade();
      eng->Frame(kDt);
    }
    // A long queue, fed faster than the devices empty it.
    for (const char* uid : {"1", "2"}) {
      if (auto* attribute = chapter->GetAttribute(uid)) {
        attribute->Unlock();
        for (int i = 0; i < 200; ++i) attribute->Upgrade();
      }
    }
    // Let the club fill up.
    for (int i = 0; i < 60 * 60; ++i) eng->Frame(kDt);
  }
  ~FullClub() {
    eng.reset();
    foundation::SingletonRegistry::Reset();
  }
  std::unique_ptr<engine::Engine> eng;
  ChapterControl* chapter = nullptr;
};

void BM_FullClubFrame(benchmark::State& state) {
  FullClub club;
  if (!club.chapter) return state.SkipWithError("no club");
  for (auto _ : state) club.eng->Frame(kDt);
  auto* devices = ChargesManager::inst().Devices(club.chapter->soleID);
  state.counters["devices"] = devices ? static_cast<double>(devices->size()) : 0;
  state.counters["students"] = static_cast<double>(ConsumerManager::inst()->Consumers().size());
  state.counters["queued"] = std::stod(club.chapter->GetCurQueueNumber());
  if (const auto* positions = club.chapter->GetQueuePositions()) state.counters["places"] = static_cast<double>(positions->size());
}
BENCHMARK(BM_FullClubFrame)->Unit(benchmark::kMicrosecond);

void BM_FullClubSimulatedHour(benchmark::State& state) {
  FullClub club;
  if (!club.chapter) return state.SkipWithError("no club");
  for (auto _ : state)
    for (int i = 0; i < 60 * 60 * 60; ++i) club.eng->Frame(kDt);
  state.counters["coins"] = static_cast<double>(club.chapter->GetCoin().size());
}
BENCHMARK(BM_FullClubSimulatedHour)->Unit(benchmark::kMillisecond)->Iterations(1);

// A fixed count of full-club frames in one call, for instruction counts.
constexpr int kCountedFrames = 600;
void BM_FullClubCountedFrames(benchmark::State& state) {
  FullClub club;
  if (!club.chapter) return state.SkipWithError("no club");
  for (auto _ : state) ashgrove_full_club_frames(*club.eng, kCountedFrames);
  state.counters["frames"] = kCountedFrames;
}
BENCHMARK(BM_FullClubCountedFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
