// `show` of the busiest screen the game reaches today: the started game with
// every window opened that the window manager can make, the exit dialog on top.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/Boot.h"
#include "foundation/Settings.h"
#include "foundation/Singleton.h"
#include "frontend/Screen.h"
#include "ui/UIManager.h"

namespace {

// Brings the game to its fullest screen in the constructor. The settings file is applied before
// the engine is created, and the windows are opened only after the game has started and run for a
// while.
struct StartedGame {
  std::unique_ptr<engine::Engine> eng;

  StartedGame() {
    foundation::SingletonRegistry::Reset();
    // Swallows the log lines without turning the log off.
    engine::Log::SetSink([](const engine::LogLine&) {});
    std::string error;
    Settings::inst().ApplyFile(std::string(ASHGROVE_CONTENT_DIR) + "/settings.json", error);
    BootOptions boot;
    boot.clockStart = runtime::DateTime::FromParts(2026, 1, 1, 12, 0, 0);
    eng = CreateGameEngine(std::move(boot));
    StartGame(*eng);
    // Two simulated seconds at 60 frames a second; the two later waits are half a second each.
    Frames(120);
    for (UIType t : {UIType::UISettings, UIType::UITask, UIType::UIAchievement, UIType::UITurntable,
                     UIType::UIChapterManager, UIType::UIWorldMap, UIType::UICommonPopWindow})
      UIManager::inst()->OnOpen(t, UILayer::Centre);
    Frames(30);
    // Queued after the other windows have opened, so that the exit dialog lands above them; the
    // frames that follow let the key be handled.
    eng->QueueKeyRelease(engine::Key::Escape);
    Frames(30);
  }
  ~StartedGame() {
    eng.reset();
    foundation::SingletonRegistry::Reset();
    // Restored last, so that lines logged during teardown are swallowed too.
    engine::Log::SetSink(nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng->Frame(1.0f / 60);
  }
};

// Building the game stays outside the timing, while counting the newlines is part of each timed
// pass.
void BM_ShowOfTheBusiestScreen(benchmark::State& state) {
  StartedGame game;
  frontend::Screen screen;
  std::size_t lines = 0;
  for (auto _ : state) {
    const std::string text = screen.Show(*game.eng);
    // Starts again from zero on each pass, so the counter reports the height of one screen, not a
    // sum over the iterations.
    lines = 0;
    for (char c : text) lines += c == '\n';
    benchmark::DoNotOptimize(lines);
  }
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["numbered"] = static_cast<double>(screen.targetCount());
}
BENCHMARK(BM_ShowOfTheBusiestScreen);

}  // namespace
