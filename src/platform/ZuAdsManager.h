#pragma once
// The game's side of every advertisement: asks the native library for a
// rewarded video or an interstitial, follows its reports, pays completions,
// counts completed videos and keeps the interstitial cool-down.
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/Singleton.h"
#include "runtime/EnumNames.h"
#include "runtime/Handler.h"

class ZuAdsManager : public foundation::SingletonTemplate<ZuAdsManager> {
 public:
  // The placements.
  enum class AdsType : std::int32_t {
    Default = 0, DirectGetCoin = 1, DirectGetToken = 2, SpeedUp = 3, ExpUp = 4, TurntableAmassToken = 5,
    TurntableExpUp = 6, TurntableWatchNumber = 7, LevelUp = 8, OffLineReceive = 9, Extend = 10, MiniGames = 11,
    Interstitial_CloseUpgradeWindow = 12, Interstitial_CloseOfflineWindow = 13,
    Interstitial_CloseSwitchChapterLoadingWindow = 14
  };
  enum class AdsState : std::int32_t { Default = 0, AdsIn = 1, AdsCd = 2, AdsIdle = 3 };
  // The outcome code sent to tracking as "action".
  enum class AdsFomState : std::int32_t { Default = 0, Play = 1, Complete = 2, Defeated = 3, Click = 4 };

  static constexpr double interval_adsCdTime_Interstitial = 35.0;
  static constexpr const char* kAdsActiveTimeKey = "AdsActiveTime_Interstitial";
  static constexpr const char* kWatchAdsTotalNumberKey = "WatchAdsTotalNumber";

  // The origin id that tracking events carry for a placement.
  static std::int32_t GetOriginId(AdsType type);
  static std::int32_t GetOriginId(std::int32_t placement) { return GetOriginId(static_cast<AdsType>(placement)); }
  // The enumerator name (the lock key of a placement's video); the number for other values.
  static std::string EnumName(AdsType type);

  void Init();
  // True when the video started; the completion runs only when the reward came before the close.
  bool PlayAdsRewardVideo(const std::string& getFreeLockKey, AdsType adsType, const runtime::Handler& callBackComplete,
                          const runtime::Handler& callBackVideoStart, const runtime::Handler& callBackVideoClose);
  bool PlayAdsInterstitial(AdsType adsType);
  bool CanPlayAdsInterstitial();
  std::int32_t GetWatchAdsTotalNumber();
  void AddWatchAdsTotalNumber();
  std::string AdsActiveTime_Interstitial();
  // Null or empty deletes the stored time and leaves the cache as it was.
  void AdsActiveTime_Interstitial(const std::optional<std::string>& value);

  // Native report handlers (the bridge calls them).
  void OnGetFreeRewardVideoStart(const std::string& getFreeLockKey, std::int32_t tag);
  void OnGetFreeRewardVideoClose(const std::string& getFreeLockKey, std::int32_t tag);
  void OnAdsClick(std::int32_t kind);
  void QPUtils_onInterstitialStart();
  void QPUtils_onInterstitialStop();

  // The lock key of the video that last reported its start (shared by all instances).
  static const std::string& NowGetFreeLockKey();

  runtime::Handler callBackAdsComplete_RewardVideo;
  runtime::Handler callBackAdsStart_RewardVideo;
  runtime::Handler callBackAdsClose_RewardVideo;
  runtime::Handler callBackAdsStart_Interstitial;
  runtime::Handler callBackAdsComplete_Interstitial;
  runtime::Handler callBackAdsClose_Interstitial;
  AdsType curAdsType = AdsType::Default;
  std::string adsActiveTime_Interstitial;
  std::int32_t WatchAdsTotalNumber = 0;

 private:
  void Refuse(const char* adName);
  bool initialised_ = false;
};

// Enumerator names (runtime/EnumNames.h); ZuAdsManager::EnumName is the same.
std::string EnumName(ZuAdsManager::AdsType type);
template <> std::optional<ZuAdsManager::AdsType> ParseEnum(std::string_view text);
