// The main screen's redraw on one coin change: the coin counter in the short
// form and the three attribute rows looked at again. Students pay several
// times a second in a busy club, so it has to stay well under a frame's
// budget: goal about 10 us for the redraw, the announcing coin change included.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchGame.h"
#include "club/ChapterControl.h"
#include "club/ChapterManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/Boot.h"
#include "foundation/Settings.h"
#include "foundation/Singleton.h"
#include "runtime/Box.h"
#include "ui/UIGame.h"
#include "ui/UIManager.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct MainScreen {
  MainScreen() {
    BootOptions options = bench::QuietStart();
    options.seed = 11;
    eng = CreateGameEngine(std::move(options));
    StartGame(*eng);
    for (int i = 0; i < 130; ++i) eng->Frame(kDt);  // past the start curtain
    chapter = ChapterManager::inst()->GetCurChapterControl();
    screen = dynamic_cast<UIGame*>(UIManager::inst()->GetUIBase(UIType::UIGame));
    // Big enough that every row can buy, and the short form has work to do.
    if (chapter) chapter->AddCoin(std::string("123456789012345678"));
  }
  ~MainScreen() {
    eng.reset();
    foundation::SingletonRegistry::Reset();
  }
  std::unique_ptr<engine::Engine> eng;
  ChapterControl* chapter = nullptr;
  UIGame* screen = nullptr;
};

// The redraw alone, as the window manager forwards the coin event.
void BM_MainScreenCoinRedraw(benchmark::State& state) {
  MainScreen game;
  if (!game.screen || !game.chapter) {
    state.SkipWithError("no main screen");
    return;
  }
  const runtime::Box coins[] = {runtime::Box(game.chapter->GetCoin()), runtime::Box(std::string("123456789012345699"))};
  int i = 0;
  for (auto _ : state) game.screen->RefreshDataPlayerCoin(coins[++i & 1]);
  benchmark::DoNotOptimize(game.screen->view.get());
}
BENCHMARK(BM_MainScreenCoinRedraw)->Unit(benchmark::kMicrosecond);

// One student's pay-out end to end: the coin change stored and announced, and the screen redrawn.
void BM_MainScreenOnePayOut(benchmark::State& state) {
  MainScreen game;
  if (!game.screen || !game.chapter) {
    state.SkipWithError("no main screen");
    return;
  }
  const std::string visit = "11";
  for (auto _ : state) game.chapter->AddCoin(visit);
  benchmark::DoNotOptimize(game.chapter->curCoin);
}
BENCHMARK(BM_MainScreenOnePayOut)->Unit(benchmark::kMicrosecond);

}  // namespace
