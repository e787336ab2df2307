// One frame of the game with every window of the window machinery open: the
// main game screen and task stand-ins, the curtain, the toast, the exit dialog,
// the generic dialog and the stand-ins of the windows not built yet.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchGame.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Ui.h"
#include "foundation/Boot.h"
#include "foundation/Settings.h"
#include "foundation/Singleton.h"
#include "ui/UICommonPopWindow.h"
#include "ui/UIManager.h"

namespace {

struct Game {
  Game() {
    BootOptions options = bench::QuietStart();
    eng = CreateGameEngine(std::move(options));
    StartGame(*eng);
    for (int i = 0; i < 130; ++i) eng->Frame(1.0f / 60);
  }
  ~Game() {
    eng.reset();
    foundation::SingletonRegistry::Reset();
  }
  // Opens what has closed itself since (the curtain and the toast end on their own).
  void OpenAll() {
    UIManager* ui = UIManager::inst();
    auto info = std::make_shared<UICommonPopWindowInfo>();
    info->title = "Debug";
    info->message = "input";
    for (UIType t : {UIType::UISettings, UIType::UIWorldMap, UIType::UIChapterManager, UIType::UIAchievement})
      ui->OnOpen(t, UILayer::Centre);
    ui->OnOpen(UIType::UICommonPopWindow, UILayer::Top, runtime::Box::Of(info));
    ui->OnOpen(UIType::UITip, UILayer::Top, runtime::Box("Video is not ready"));
    ui->OnOpen(UIType::UILoading, UILayer::Loading);
    ui->OnOpen(UIType::UIExitPopWindow, UILayer::System);
  }
  std::unique_ptr<engine::Engine> eng;
};

void BM_FrameWithEveryWindowOpen(benchmark::State& state) {
  Game game;
  game.OpenAll();
  int frame = 0;
  for (auto _ : state) {
    game.eng->Frame(1.0f / 60);
    // What a text front end asks each frame: the drawn layers and a tap test.
    benchmark::DoNotOptimize(game.eng->ui().Walk().size());
    if (++frame % 60 == 0) {
      state.PauseTiming();
      game.OpenAll();
      state.ResumeTiming();
    }
  }
  state.counters["open"] = static_cast<double>(UIManager::inst()->GetUITypeQueue().size());
}
BENCHMARK(BM_FrameWithEveryWindowOpen);

}  // namespace
