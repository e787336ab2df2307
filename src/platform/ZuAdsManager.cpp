/*
 * Runs each ad in two halves: a request checks readiness and remembers its placement and handlers,
 * and the bridge's later reports track the outcome and pay. Init has to run before the first
 * request, because it subscribes to those reports. Video and interstitial share curAdsType, so a
 * report is tracked under the placement of the latest request. They also share the cool-down time,
 * which a rewarded video and an interstitial request both write and the next interstitial request
 * reads. That time and the count of rewarded videos are saved through DataManager.
 */
#include "platform/ZuAdsManager.h"

#include <charconv>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/CallRecord.h"
#include "foundation/CommonEnum.h"
#include "foundation/DataManager.h"
#include "foundation/EventManager.h"
#include "platform/CommonAds.h"
#include "platform/GlimmerfoldHelper.h"
#include "platform/QPUtils.h"
#include "tables/ConfigManager.h"
#include "ui/UIManager.h"

namespace {

using AdsType = ZuAdsManager::AdsType;
using Fom = ZuAdsManager::AdsFomState;
using Failed = GlimmerfoldHelper::ADS_FAILED;

struct SharedKey : foundation::SingletonTemplate<SharedKey> {
  std::string NowGetFreeLockKey;
};

void Track(const char* adName, Fom action, std::int32_t placement, Failed reason) {
  GlimmerfoldHelper::inst()->TrackADS(adName, static_cast<std::int32_t>(action), placement, reason);
}

void Track(const char* adName, Fom action, AdsType placement, Failed reason) {
  Track(adName, action, static_cast<std::int32_t>(placement), reason);
}

runtime::DateTime Now() { return engine::Engine::Current().Clock().Now(); }

}  // namespace

// Several placements share an id, and the ids of videos and interstitials overlap: DirectGetCoin
// and Interstitial_CloseUpgradeWindow both give 1. An id therefore identifies a source only
// together with the ad kind. Default and unlisted values give 0.
std::int32_t ZuAdsManager::GetOriginId(AdsType type) {
  switch (type) {
    case AdsType::DirectGetCoin:
    case AdsType::DirectGetToken: return 1;
    case AdsType::SpeedUp: return 2;
    case AdsType::ExpUp: return 3;
    case AdsType::TurntableAmassToken:
    case AdsType::TurntableExpUp:
    case AdsType::TurntableWatchNumber: return 5;
    case AdsType::LevelUp: return 4;
    case AdsType::OffLineReceive: return 6;
    case AdsType::Extend: return 7;
    case AdsType::MiniGames: return 8;
    case AdsType::Interstitial_CloseUpgradeWindow: return 1;
    case AdsType::Interstitial_CloseOfflineWindow: return 2;
    case AdsType::Interstitial_CloseSwitchChapterLoadingWindow: return 3;
    default: return 0;
  }
}

namespace {
constexpr runtime::EnumNameTable<ZuAdsManager::AdsType, 15> kAdsTypeNames{{
    {ZuAdsManager::AdsType::Default, "Default"}, {ZuAdsManager::AdsType::DirectGetCoin, "DirectGetCoin"},
    {ZuAdsManager::AdsType::DirectGetToken, "DirectGetToken"}, {ZuAdsManager::AdsType::SpeedUp, "SpeedUp"},
    {ZuAdsManager::AdsType::ExpUp, "ExpUp"}, {ZuAdsManager::AdsType::TurntableAmassToken, "TurntableAmassToken"},
    {ZuAdsManager::AdsType::TurntableExpUp, "TurntableExpUp"},
    {ZuAdsManager::AdsType::TurntableWatchNumber, "TurntableWatchNumber"},
    {ZuAdsManager::AdsType::LevelUp, "LevelUp"}, {ZuAdsManager::AdsType::OffLineReceive, "OffLineReceive"},
    {ZuAdsManager::AdsType::Extend, "Extend"}, {ZuAdsManager::AdsType::MiniGames, "MiniGames"},
    {ZuAdsManager::AdsType::Interstitial_CloseUpgradeWindow, "Interstitial_CloseUpgradeWindow"},
    {ZuAdsManager::AdsType::Interstitial_CloseOfflineWindow, "Interstitial_CloseOfflineWindow"},
    {ZuAdsManager::AdsType::Interstitial_CloseSwitchChapterLoadingWindow, "Interstitial_CloseSwitchChapterLoadingWindow"}}};
}  // namespace

std::string EnumName(ZuAdsManager::AdsType value) { return runtime::NameIn(kAdsTypeNames, value); }
template <>
std::optional<ZuAdsManager::AdsType> ParseEnum(std::string_view text) {
  return runtime::ParseIn(kAdsTypeNames, text);
}
std::string ZuAdsManager::EnumName(ZuAdsManager::AdsType type) { return ::EnumName(type); }

const std::string& ZuAdsManager::NowGetFreeLockKey() { return SharedKey::inst().NowGetFreeLockKey; }

void ZuAdsManager::Init() {
  CallRecord::Add("ZuAdsManager.Init");
  if (initialised_) return;  // subscribing twice would pay and count twice
  initialised_ = true;
  QPUtils::OnGetFreeRewardVideoStart().Add(
      this, [this](const std::string& key, int tag) { OnGetFreeRewardVideoStart(key, tag); });
  QPUtils::OnGetFreeRewardVideoClose().Add(
      this, [this](const std::string& key, int tag) { OnGetFreeRewardVideoClose(key, tag); });
  QPUtils::onAdsClick().Add(this, [this](int kind) { OnAdsClick(kind); });
  QPUtils::onInterstitialStart().Add(this, [this] { QPUtils_onInterstitialStart(); });
  QPUtils::onInterstitialStop().Add(this, [this] { QPUtils_onInterstitialStop(); });
}

// Not ready, or no network: tracked, a toast, nothing granted.
void ZuAdsManager::Refuse(const char* adName) {
  const bool network = engine::Engine::Current().Reachability() != engine::Reachability::NotReachable;
  Track(adName, Fom::Defeated, curAdsType, network ? Failed::NotReady : Failed::NetworkNotReachable);
  // Both are language keys; if the table has no text for one, the toast shows the key itself.
  const char* key = network ? "62" : "61";
  const std::string text = ConfigManager::inst().GetLanguage(std::string(key)).value_or(key);
  UIManager::inst()->OnOpen(UIType::UITip, UILayer::Top, runtime::Box(text));
}

bool ZuAdsManager::PlayAdsRewardVideo(const std::string& getFreeLockKey, AdsType adsType,
                                      const runtime::Handler& callBackComplete,
                                      const runtime::Handler& callBackVideoStart,
                                      const runtime::Handler& callBackVideoClose) {
  // Set before the readiness check, so that a refusal is tracked under this placement too.
  curAdsType = adsType;
  if (!QPUtils::IsGetFreeRewardVideoReady(getFreeLockKey)) {
    Refuse("rewardedVideo");
    return false;
  }
  // Stored before the play call, because the start and close reports read these members whenever
  // they arrive. A refused request returns earlier and leaves the handlers of a previous play in
  // place.
  callBackAdsStart_RewardVideo = callBackVideoStart;
  callBackAdsComplete_RewardVideo = callBackComplete;
  callBackAdsClose_RewardVideo = callBackVideoClose;
  // The true clears an earlier reward mark for this key; otherwise the close could pay for a
  // reward from a previous play.
  QPUtils::PlayGetFreeRewardVideo(getFreeLockKey, true);
  return true;
}

void ZuAdsManager::OnGetFreeRewardVideoStart(const std::string& getFreeLockKey, std::int32_t) {
  if (callBackAdsStart_RewardVideo) callBackAdsStart_RewardVideo(runtime::Box());
  // Changes only after the start handler has run, so a handler that reads the key still sees that
  // of the previous video.
  SharedKey::inst().NowGetFreeLockKey = getFreeLockKey;
  Track("rewardedVideo", Fom::Play, curAdsType, Failed::None);
}

void ZuAdsManager::OnGetFreeRewardVideoClose(const std::string& getFreeLockKey, std::int32_t) {
  // The close ends the play: its handlers go now, so nothing can pay twice,
  // and a handler may start the next video meanwhile.
  const runtime::Handler complete = std::move(callBackAdsComplete_RewardVideo);
  const runtime::Handler close = std::move(callBackAdsClose_RewardVideo);
  // A move need not leave its source empty, so the members are cleared explicitly.
  callBackAdsComplete_RewardVideo = nullptr;
  callBackAdsClose_RewardVideo = nullptr;
  callBackAdsStart_RewardVideo = nullptr;
  // The reward mark decides between payment and cancel, not the close itself. A rewarded close
  // also restarts the interstitial cool-down. The total rises after the completion handler, which
  // therefore still reads the old count, and the close handler runs last in both cases.
  if (QPUtils::IsGetFreeUnlocked(getFreeLockKey)) {
    AdsActiveTime_Interstitial(Now().ToString());
    Track("rewardedVideo", Fom::Complete, curAdsType, Failed::None);
    if (complete) complete(runtime::Box());
    AddWatchAdsTotalNumber();
  } else {
    Track("rewardedVideo", Fom::Defeated, curAdsType, Failed::UserCancel);
  }
  if (close) close(runtime::Box());
}

std::int32_t ZuAdsManager::GetWatchAdsTotalNumber() {
  // Zero also means not loaded yet, so storage is consulted at each call until a count other than
  // 0 is found.
  if (WatchAdsTotalNumber != 0) return WatchAdsTotalNumber;
  DataManager& data = DataManager::inst();
  if (!data.GetData(kWatchAdsTotalNumberKey)) return 0;
  std::string text;
  data.GetData(kWatchAdsTotalNumberKey, text);
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be a number that fits 32 bits: "12" gives 12, while "12a", an empty text
  // or "3000000000" is logged and counts as 0 without being cached.
  if (text.empty() || ec != std::errc() || ptr != end) {
    engine::Log::Error(" <" + text + ">  int 转换失败");
    return 0;
  }
  WatchAdsTotalNumber = value;
  return WatchAdsTotalNumber;
}

void ZuAdsManager::AddWatchAdsTotalNumber() {
  // Goes through the getter so that the first video of a run continues the saved count: with "4"
  // stored and nothing cached, "5" is saved. The event comes after the save, so its listeners read
  // the new total.
  WatchAdsTotalNumber = GetWatchAdsTotalNumber() + 1;
  DataManager::inst().SaveData(kWatchAdsTotalNumberKey, std::to_string(WatchAdsTotalNumber));
  EventManager::inst().Dispatch(EventName::FLUSH_RED_DOT_UI,
                                runtime::Box::Enum(CommonEnum::RedDotSystemType::Achievement,
                                                   std::string(::EnumName(CommonEnum::RedDotSystemType::Achievement))));
}

std::string ZuAdsManager::AdsActiveTime_Interstitial() {
  // Reading does not fill the cache: until a time is set in this run, each call looks in storage,
  // and an absent entry gives an empty string.
  if (!adsActiveTime_Interstitial.empty()) return adsActiveTime_Interstitial;
  DataManager& data = DataManager::inst();
  std::string stored;
  if (data.GetData(kAdsActiveTimeKey)) data.GetData(kAdsActiveTimeKey, stored);
  return stored;
}

void ZuAdsManager::AdsActiveTime_Interstitial(const std::optional<std::string>& value) {
  if (!value || value->empty()) {
    DataManager::inst().RemoveData(kAdsActiveTimeKey);
    return;
  }
  adsActiveTime_Interstitial = *value;
  DataManager::inst().SaveData(kAdsActiveTimeKey, *value);
}

bool ZuAdsManager::CanPlayAdsInterstitial() {
  const std::string stored = AdsActiveTime_Interstitial();
  // No recorded time allows the ad at once, while a text that is not a time blocks it. The limit
  // itself counts as elapsed: after an ad at 12:00:00 a request at 12:00:34 is refused and one at
  // 12:00:35 passes.
  if (stored.empty()) return true;
  const auto last = runtime::DateTime::Parse(stored);
  if (!last) return false;
  return Now().SecondsSince(*last) >= interval_adsCdTime_Interstitial;
}

bool ZuAdsManager::PlayAdsInterstitial(AdsType adsType) {
  curAdsType = adsType;
  // The cool-down is tested before readiness, so a refusal for it is only tracked, without the
  // toast that Refuse shows.
  if (!CanPlayAdsInterstitial()) {
    Track("interstitial", Fom::Defeated, curAdsType, Failed::Cooldown);
    return false;
  }
  if (QPUtils::IsInterstitialReady()) {
    // The cool-down starts with the request rather than with the start report, so a second request
    // right behind it is already refused.
    AdsActiveTime_Interstitial(Now().ToString());
    CommonAds::ShowInterstitial();
    return true;
  }
  Refuse("interstitial");
  return false;
}

void ZuAdsManager::OnAdsClick(std::int32_t kind) {
  switch (kind) {
    case 3: Track("rewardedVideo", Fom::Click, curAdsType, Failed::None); break;
    case 2: Track("interstitial", Fom::Click, curAdsType, Failed::None); break;
    // A banner is not requested through this class, so its click carries the fixed placement 1
    // instead of curAdsType.
    case 1: Track("banner", Fom::Click, 1, Failed::None); break;
    default: break;
  }
}

void ZuAdsManager::QPUtils_onInterstitialStart() { Track("interstitial", Fom::Play, curAdsType, Failed::None); }

void ZuAdsManager::QPUtils_onInterstitialStop() { Track("interstitial", Fom::Complete, curAdsType, Failed::None); }
