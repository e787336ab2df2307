// ashgrove: runs the game headless from its first scene.
#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <thread>

#include "engine/Engine.h"
#include "engine/HttpLibTransport.h"
#include "engine/Log.h"
#include "foundation/Boot.h"
#include "foundation/GameManager.h"
#include "foundation/Settings.h"
#include "platform/QPUtils.h"

namespace {

std::atomic<bool> g_interrupted{false};

void OnSignal(int) { g_interrupted = true; }

std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "ashgrove";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "ashgrove";
  return std::filesystem::current_path() / "ashgrove-data";
}

runtime::DateTime LocalNow(int& utcOffsetMinutes) {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  utcOffsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
  return runtime::DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                      local.tm_min, local.tm_sec);
}

// Prints what a person can check as the game runs.
class Observer {
 public:
  void Look(engine::Engine& eng) {
    GameManager* gm = GameManager::inst();
    const GameState state = gm->curGameState();
    const GameType mode = gm->GetCurrentGameType();
    if (state != state_ || mode != mode_) {
      std::printf("[frame %llu] state %s, mode %s\n", static_cast<unsigned long long>(eng.frameCount()),
                  EnumName(state).c_str(), EnumName(mode).c_str());
      state_ = state;
      mode_ = mode;
    }
    const std::string& scene = eng.activeScene().name;
    if (scene != scene_) {
      std::printf("[frame %llu] scene \"%s\" loaded and active\n", static_cast<unsigned long long>(eng.frameCount()),
                  scene.c_str());
      scene_ = scene;
    }
    if (!playable_ && state == GameState::Play && eng.frameCount() > playFrame_) {
      if (playFrame_ == 0) {
        playFrame_ = eng.frameCount();  // the play sequence ran in this frame; the next is playable
      } else {
        playable_ = true;
        std::printf("[frame %llu] first playable frame (engine time %.3f s)\n",
                    static_cast<unsigned long long>(eng.frameCount()), eng.Time());
      }
    }
    std::fflush(stdout);
  }

 private:
  GameState state_ = GameState::Default;
  GameType mode_ = GameType::Default;
  std::string scene_;
  bool playable_ = false;
  std::uint64_t playFrame_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Ashgrove Club: runs the idle club game headless from its first scene."};
  double seconds = -1;
  std::string dataDir;
  bool showLog = false;
  std::string lang = "en";
  std::uint64_t seed = 1;
  std::string settingsFile;
  std::string network = "off";
  std::string nativeScript;
  app.add_option("--seconds", seconds, "simulated seconds at 60 frames per second (default: run until quit, in real time)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--data", dataDir, "the save folder (default: $XDG_DATA_HOME/ashgrove)");
  app.add_flag("--log", showLog, "show the engine log");
  app.add_option("--lang", lang, "the device language")->check(CLI::IsMember({"zh", "en"}));
  app.add_option("--seed", seed, "seed of the random generator");
  app.add_option("--settings", settingsFile, "a JSON file whose keys are laid over content/settings.json");
  app.add_option("--network", network, "the reachability the engine reports")
      ->check(CLI::IsMember({"off", "carrier", "lan"}));
  app.add_option("--native", nativeScript,
                 "how the phone's native library answers, as key=value,... (video=reward|cancel|duplicate|"
                 "startonly|silent, videoSeconds=S, interstitial=show|fail|silent, videoReady=0|1, ...)");
  CLI11_PARSE(app, argc, argv);

  std::string error;
  Settings& settings = Settings::inst();
  if (!settings.ApplyFile(std::string(ASHGROVE_CONTENT_DIR) + "/settings.json", error) ||
      (!settingsFile.empty() && !settings.ApplyFile(settingsFile, error))) {
    std::fprintf(stderr, "ashgrove: %s\n", error.c_str());
    return 2;
  }

  const std::filesystem::path data = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
  std::error_code ec;
  std::filesystem::create_directories(data, ec);
  const std::string storePath = (data / "prefs.sqlite3").string();
  auto prefs = engine::OpenSqlitePreferenceStore(storePath, error);
  if (!prefs) {
    std::fprintf(stderr, "ashgrove: cannot open the save store %s: %s\n", storePath.c_str(), error.c_str());
    return 1;
  }

  engine::Log::SetSink([](const engine::LogLine& l) {
    std::printf("  log %s: %s\n", engine::LevelName(l.level), l.text.c_str());
  });
  if (showLog)
    engine::Log::SetTap([](const engine::LogLine& l) {
      if (!engine::Log::Enabled()) std::printf("  log %s: %s\n", engine::LevelName(l.level), l.text.c_str());
    });
  engine::Log::SetCaptureLimit(10000);

  BootOptions boot;
  boot.prefs = std::move(prefs);
  boot.seed = seed;
  boot.language = lang == "zh" ? engine::SystemLanguage::ChineseSimplified : engine::SystemLanguage::English;
  boot.clockStart = LocalNow(boot.utcOffsetMinutes);
  boot.reachability = network == "lan"       ? engine::Reachability::ViaLocalAreaNetwork
                      : network == "carrier" ? engine::Reachability::ViaCarrierDataNetwork
                                             : engine::Reachability::NotReachable;
  auto eng = CreateGameEngine(std::move(boot));
  engine::InstallRealHttpTransport(*eng);

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::printf("ashgrove: save folder %s\n", data.string().c_str());
  PlatformFacts::inst().facts.persistentDataPath = data.string();
  if (!nativeScript.empty() && !PlatformFacts::inst().library.ApplyScript(nativeScript, error)) {
    std::fprintf(stderr, "ashgrove: --native: %s\n", error.c_str());
    return 2;
  }
  Observer observer;
  const bool firstRun = eng->Prefs().GetString("FirstIn_Destroy", "True") == "True";
  const std::size_t entriesBefore = eng->Prefs().Count();
  StartGame(*eng);
  if (firstRun) {
    std::printf("ashgrove: first run of this install: the store was wiped (%zu entries before)\n", entriesBefore);
  } else {
    std::printf("ashgrove: the store from an earlier run was kept (%zu entries)\n", entriesBefore);
  }
  observer.Look(*eng);

  const float dt = 1.0f / 60.0f;
  const auto frames = seconds >= 0 ? static_cast<std::uint64_t>(seconds * 60.0 + 0.5) : UINT64_MAX;
  auto next = std::chrono::steady_clock::now();
  for (std::uint64_t i = 0; i < frames && !eng->QuitRequested(); ++i) {
    if (g_interrupted) {
      // A quit request goes through the game's own path: focus is lost, then the loop ends.
      std::printf("ashgrove: quit requested\n");
      eng->QueueFocus(false);
      eng->Frame(dt);
      eng->Quit();
      break;
    }
    eng->Frame(dt);
    observer.Look(*eng);
    if (seconds < 0) {
      next += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
    }
  }
  // Posts still in flight get a short wait; what does not finish stays in the unsent-event store.
  engine::FinishHttpRequests(*eng, 2.0);
  eng->Prefs().Flush();
  std::printf("ashgrove: stopped after %llu frames; the save lives in %s\n",
              static_cast<unsigned long long>(eng->frameCount()), storePath.c_str());
  eng.reset();
  foundation::SingletonRegistry::Reset();
  return 0;
}
