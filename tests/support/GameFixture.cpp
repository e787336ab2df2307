/*
 * Gives each test its own engine and singletons, then starts the game on them when asked. SetUp
 * empties the singleton registry before it writes the settings, so they land in the fresh
 * instance, and makes the engine last. TearDown releases the engine before the registry, so the
 * engine never outlives the singletons it was made with.
 */
#include "support/GameFixture.h"

#include <algorithm>

#include "foundation/CallRecord.h"
#include "foundation/DataManager.h"
#include "foundation/Settings.h"
#include "foundation/Singleton.h"

namespace testing_support {

void ApplyTestSettings() {
  Settings& s = Settings::inst();
  s.appId = "1112";
  s.appKey = "00112233445566ff";
  s.saveCipherKey = "q7Lm2Xw9";
  s.saveCipherIv = "0102030405060708";
  s.trackingHost = "http://127.0.0.1:9";
  s.installHost = "http://127.0.0.1:9";
  s.privacyHost = "https://privacy.example.invalid";
  s.timeHost = "http://time.example.invalid";
  s.debug = false;
}

void EngineTest::SetUp() {
  engine_.reset();
  foundation::SingletonRegistry::Reset();
  engine::Log::SetEnabled(false);
  engine::Log::ClearCapture();
  ApplyTestSettings();
  MakeEngine();
}

void EngineTest::TearDown() {
  engine_.reset();
  foundation::SingletonRegistry::Reset();
}

void EngineTest::MakeEngine(BootOptions options) {
  engine_.reset();
  // Filled in only when the caller gave no start, so the clock begins at the same moment in every
  // run.
  if (!options.clockStart) options.clockStart = runtime::DateTime::FromParts(2026, 3, 14, 9, 30, 0);
  engine_ = CreateGameEngine(std::move(options));
}

void EngineTest::RunFrames(int count, float dt) {
  for (int i = 0; i < count; ++i) engine_->Frame(dt);
}

void GameTest::SetUp() { EngineTest::SetUp(); }

void GameTest::Boot(BootOptions options) {
  // A rebuild drops what the test stored in the earlier engine, so the tutorial flags below are
  // written after it.
  if (options.prefs || options.language != engine::SystemLanguage::English || options.clockStart) MakeEngine(std::move(options));
  if (pastTutorial) {
    engine_->Prefs().SetString("FirstIn_Destroy", "False");
    DataManager::inst().SaveData("IsCompleteAllGuide", "True");
  }
  StartGame(*engine_);
}

std::vector<std::string>& Calls() { return CallRecord::inst().calls; }

int CallIndex(const std::string& name) {
  auto& c = Calls();
  auto it = std::find(c.begin(), c.end(), name);
  return it == c.end() ? -1 : static_cast<int>(it - c.begin());
}

}  // namespace testing_support
