#pragma once
// A played game with the tutorial finished, on a store that outlives restarts,
// with the ad slots at hand.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "club/ClubFixture.h"
#include "engine/Engine.h"
#include "foundation/GameManager.h"
#include "foundation/Singleton.h"
#include "platform/AdsManager.h"
#include "progression/AdsItemBase.h"

namespace ads_testing {

// The shared store, with a look at it after every write (a stop could come between any two).
class WatchedPrefs : public club_testing::SharedPrefs {
 public:
  WatchedPrefs(std::shared_ptr<engine::PreferenceStore> inner, const std::function<void()>* afterWrite)
      : SharedPrefs(std::move(inner)), afterWrite_(afterWrite) {}
  void SetString(std::string_view k, std::string_view v) override {
    SharedPrefs::SetString(k, v);
    Look();
  }
  void DeleteKey(std::string_view k) override {
    SharedPrefs::DeleteKey(k);
    Look();
  }

 private:
  void Look() {
    if (*afterWrite_) (*afterWrite_)();
  }
  const std::function<void()>* afterWrite_;
};

class AdsTest : public club_testing::ClubTest {
 protected:
  void SetUp() override {
    ClubTest::SetUp();
    Store("IsCompleteAllGuide", "True");
    Restart();
  }
  // A new run on the same store; the device clock goes on from where it was.
  void Restart() {
    const runtime::DateTime clock = eng().Clock().Now();
    engine_.reset();
    foundation::SingletonRegistry::Reset();
    testing_support::ApplyTestSettings();
    engine::Log::ClearCapture();
    BootOptions o;
    o.prefs = std::make_unique<WatchedPrefs>(store_, &afterWrite);
    o.clockStart = clock;
    Boot(std::move(o));
    RunFrames(2);
    ASSERT_EQ(GameManager::inst()->curGameState(), GameState::Play);
  }
  template <class T = AdsItemBase>
  T* Slot(AdsType type) {
    std::shared_ptr<AdsItemBase> slot;
    AdsManager::inst()->GetAdsControlItem(type, slot);
    return dynamic_cast<T*>(slot.get());
  }
  // Engine time (keyed timers) and the device clock move together.
  void Seconds(double s, double step = 0.5) {
    for (double done = 0; done + 1e-9 < s; done += step) RunFrames(1, static_cast<float>(std::min(step, s - done)));
  }
  // Time away from the game: only the device clock moves.
  void Away(double s) { eng().Clock().Advance(s); }
  // Runs after every write to the store from the next Restart on.
  std::function<void()> afterWrite;
};

}  // namespace ads_testing
