#pragma once
// Platform services the start-up reaches; their behaviour grows with the
// platform layer.
#include <cstdint>
#include <string>

#include "engine/Node.h"
#include "foundation/Singleton.h"
#include "foundation/SingletonBehaviour.h"

class IapManager {
 public:
  static constexpr const char* kObjectName = "__IAP_MANAGER__";
  static void Init();
};

class PelkoAdTracker {
 public:
  static constexpr const char* kObjectName = "__PELKO_AD_TRACKER__";
  static void Init();
};

class ActiveReporterCompent : public engine::Component {
 public:
  static ActiveReporterCompent* inst();
};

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

enum class AdsType : std::int32_t { Default = 0, GiftBag = 1, DirectGetCoinOrToken = 2, SpeedUp = 3, ExpUp = 4 };

class AdsManager : public foundation::SingletonBehaviour<AdsManager> {
 public:
  void Init();
};

class Voice {
 public:
  static void SetMusic(bool on, bool actNow);
  static void SetVoice(bool on);
  static void PlayBgMusic();
};

class Common {
 public:
  static bool IsAuditPackage() { return false; }
};

class AttributionEventHelper {
 public:
  static void TrackEvent(const std::string& eventName);
};
