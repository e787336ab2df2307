#pragma once
// The rewarded-video and interstitial flow.
#include <cstdint>

#include "foundation/Singleton.h"

class ZuAdsManager : public foundation::SingletonTemplate<ZuAdsManager> {
 public:
  enum class AdsType : std::int32_t {
    Default = 0, DirectGetCoin = 1, DirectGetToken = 2, SpeedUp = 3, ExpUp = 4, TurntableAmassToken = 5,
    TurntableExpUp = 6, TurntableWatchNumber = 7, LevelUp = 8, OffLineReceive = 9, Extend = 10, MiniGames = 11,
    Interstitial_CloseUpgradeWindow = 12, Interstitial_CloseOfflineWindow = 13,
    Interstitial_CloseSwitchChapterLoadingWindow = 14
  };
  enum class AdsState : std::int32_t { Default = 0, AdsIn = 1, AdsCd = 2, AdsIdle = 3 };
  void Init();
};
