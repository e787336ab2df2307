#pragma once
// Static facade of the native bridge: every platform request is one action
// code and one text; reports come back as "tag#$#value#$#action" messages.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

#include "device/NativeLibrary.h"
#include "engine/Node.h"
#include "foundation/Singleton.h"
#include "runtime/Lifetime.h"

// A subscriber list of the bridge. The owner identifies a subscriber so that
// it can leave again; adding twice subscribes twice. An owner that is a
// component is held weakly: once it is destroyed its subscription is skipped
// and dropped.
template <class... Args>
class QPEvent {
 public:
  using Fn = std::function<void(Args...)>;
  void Add(const void* owner, Fn fn) {
    if (!fn) return;
    Subscriber s;
    s.owner = owner;
    s.fn = std::move(fn);
    subscribers_.push_back(std::move(s));
  }
  template <class Owner>
  void Add(const Owner* owner, Fn fn) {
    if (!fn) return;
    Subscriber s;
    s.owner = owner;
    s.fn = std::move(fn);
    if constexpr (std::is_convertible_v<const Owner*, const runtime::Lifetime*>) {
      if (owner) {
        s.life = owner->LifetimeToken();
        s.lifetime = owner;
        s.watched = !s.life.expired();
      }
    }
    subscribers_.push_back(std::move(s));
  }
  // Removes the owner's latest subscription.
  void Remove(const void* owner) {
    for (auto it = subscribers_.rbegin(); it != subscribers_.rend(); ++it)
      if (it->owner == owner) {
        subscribers_.erase(std::next(it).base());
        return;
      }
  }
  bool Empty() const { return subscribers_.empty(); }
  std::size_t Count() const { return subscribers_.size(); }
  // Calls a copy of the list, so a subscriber may change the list meanwhile.
  void Invoke(Args... args) {
    if (subscribers_.empty()) return;
    const auto copy = subscribers_;
    bool expired = false;
    for (const auto& s : copy) {
      if (!s.watched) {
        s.fn(args...);
        continue;
      }
      const std::shared_ptr<const void> keep = s.life.lock();
      if (keep && s.lifetime->IsAlive()) {
        s.fn(args...);
      } else {
        expired = true;
      }
    }
    if (expired) std::erase_if(subscribers_, [](const Subscriber& s) { return s.Expired(); });
  }

 private:
  struct Subscriber {
    const void* owner = nullptr;
    Fn fn;
    std::weak_ptr<const void> life;           // set for an owner that can be destroyed
    const runtime::Lifetime* lifetime = nullptr;  // read only while life is locked
    bool watched = false;
    bool Expired() const {
      if (!watched) return false;
      const std::shared_ptr<const void> keep = life.lock();
      return !keep || !lifetime->IsAlive();
    }
  };
  std::vector<Subscriber> subscribers_;
};

class QPUtils {
 public:
  static constexpr const char* ACTION_MESSAGE_SEPARATOR = "#$#";
  static constexpr const char* ACTION_RESULT_YES = "Y";
  static constexpr const char* ACTION_RESULT_NO = "N";
  static constexpr const char* ACTION_RESULT_OK = "O";

  // Actions sent by the game.
  static constexpr int ACTION_VOID_OPENURL = 1;
  static constexpr int ACTION_VOID_UPLOAD_PHOTO_SOCIAL = 8;
  static constexpr int _ACTION_VOID_SHOW_ADS = 12;
  static constexpr int _ACTION_VOID_HIDE_ADS = 13;
  static constexpr int ACTION_VOID_CONFIRM_QUIT = 16;
  static constexpr int ACTION_VOID_SHOW_INTERSTITIAL = 31;
  static constexpr int _ACTION_VOID_REMOVE_ADS = 35;
  static constexpr int _ACTION_RETSTR_ADS_VISIBLE = 36;
  static constexpr int _ACTION_VOID_LOCAL_NOTIFI_CLEARALL = 49;
  static constexpr int _ACTION_VOID_LOCAL_NOTIFI_ADD = 50;
  static constexpr int ACTION_VOID_REWARD_VIDEO_PLAY = 51;
  static constexpr int ACTION_RETSTR_REWARD_VIDEO_IS_READY = 52;
  static constexpr int _ACTION_RETSTR_CHECK_NETWORK_AVAILABLE = 64;
  static constexpr int _ACTION_RETSTR_CHECK_WIFI_AVAILABLE = 104;
  static constexpr int ACTION_RETSTR_GET_IDFA_ORIGINAL = 105;
  static constexpr int _ACTION_RETSTR_GET_DEVICE_OS_FULLNAME = 106;
  static constexpr int _ACTION_RETSTR_GET_TRELLISBI_STYLE_DEVICE = 107;
  static constexpr int ACTION_RETSTR_GET_IDFV_ORIGINAL = 112;
  static constexpr int ACTION_RETSTR_INTERSTITIAL_READY = 118;
  static constexpr int _ACTION_RETSTR_GET_VARNIK_CHANNEL_NAME = 126;
  static constexpr int _ACTION_RETSTR_VARNIK_ANDROID_NATIVE_VERSION = 136;
  static constexpr int ACTION_VOID_CHECK_IAP_PURCHASE_FINISH = 137;

  // Reports of the native library.
  static constexpr int _ACTION_VOID_CALLBACK_REWARD_VIDEO_REWARD = 53;
  static constexpr int _ACTION_VOID_CALLBACK_REWARD_VIDEO_START = 54;
  static constexpr int _ACTION_VOID_CALLBACK_REWARD_VIDEO_STOP = 55;
  static constexpr int _ACTION_BACK_WITH_NOTIFICATION = 56;
  static constexpr int _ACTION_VOID_CALLBACK_MOREGAME_SHOW = 68;
  static constexpr int _ACTION_VOID_CALLBACK_MOREGAME_CLOSE = 69;
  static constexpr int _ACTION_VOID_CALLBACK_MOREGAME_SELECTED = 70;
  static constexpr int _ACTION_VOID_CALLBACK_MOREGAME_BUTTON_CLICKED = 74;
  static constexpr int _ACTION_VOID_CALLBACK_PARENTCONTROL_SHOW = 81;
  static constexpr int _ACTION_VOID_CALLBACK_MOREGAME_DIALOG_CLICKED = 84;
  static constexpr int _ACTION_VOID_CALLBACK_RATE_CLICKED = 87;
  static constexpr int _ACTION_VOID_CALLBACK_OFFERWALL = 91;
  static constexpr int _ACTION_VOID_CALLBACK_PAUSE_SOUND = 94;
  static constexpr int _ACTION_VOID_CALLBACK_RESUME_SOUND = 95;
  static constexpr int _ACTION_VOID_CALLBACK_GIFT_CODE_SUCCESS = 109;
  static constexpr int _ACTION_VOID_CALLBACK_INTERSTITIAL_START = 119;
  static constexpr int _ACTION_VOID_CALLBACK_INTERSTITIAL_STOP = 120;
  static constexpr int _ACTION_VOID_CALLBACK_INTERSTITIAL_FAIL = 121;
  static constexpr int _ACTION_VOID_CALLBACK_ADS_CLICK = 122;
  static constexpr int _ACTION_VOID_CALLBACK_SHOW_GDPR_DIALOG = 131;
  static constexpr int ACTION_VOID_CALLBACK_SHARE_RESULT = 999;
  static constexpr int _ACTION_VOID_CALLBACK_FEEDLIST_START = 7002;
  static constexpr int _ACTION_VOID_CALLBACK_FEEDLIST_STOP = 7003;

  using OnActionCallbackDelegate = std::function<void(int callbackTag, const std::string& value)>;
  using RewardVideoEvent = QPEvent<const std::string&, int>;  // lock key, tag
  using VoidEvent = QPEvent<>;
  using IntEvent = QPEvent<int>;

  // ---- the bridge ----
  // Marks the platform layer started and lets the library finish pending store transactions.
  static void Start();
  static bool IsStarted();
  static void CheckIapPurchaseFinish();
  static void CallAction_Void(int action, const std::string& param);
  static std::string CallAction_Retstr(int action, const std::string& param);
  static void CallAction_Void_Callback(int action, int callbackTag, const std::string& param,
                                       OnActionCallbackDelegate callback);
  // The receiving end of "tag#$#value#$#action".
  static void Native_Callback(const std::string& message);
  // True when the report code is one of the bridge's.
  static bool HandleActionCallback(int tag, const std::string& value, int action);
  // Reaches only the receivers registered for that operation name.
  static void Broadcast(const std::string& funcName);
  static void Broadcast(const std::string& funcName, const std::string& param);
  static void AddBroadcastReceiver(const std::string& funcName, engine::Component* receiver);
  static void RemoveBroadcastReceiver(const std::string& funcName, engine::Component* receiver);

  // Callback lists (only the video start and close, the interstitial start and
  // stop and the ad click have subscribers in this game).
  static RewardVideoEvent& OnGetFreeRewardVideoStart();
  static RewardVideoEvent& OnGetFreeRewardVideoCallback();
  static RewardVideoEvent& OnGetFreeRewardVideoClose();
  static VoidEvent& onInterstitialStart();
  static VoidEvent& onInterstitialStop();
  static VoidEvent& onInterstitialFail();
  static IntEvent& onAdsClick();
  static VoidEvent& OnParentControlShow();
  static VoidEvent& OnRateClickedCallback();
  static IntEvent& OnOfferwallCallback();
  static VoidEvent& OnGiftCodeSuccess();
  static VoidEvent& OnShowGDPRDialog();
  static QPEvent<bool, const std::string&>& OnShareResultCallback();
  static VoidEvent& OnFeedListStart();
  static VoidEvent& OnFeedListStop();

  // ---- rewarded video, interstitial, banner ----
  static bool IsGetFreeRewardVideoReady(const std::string& lockKey);
  // Remembers the key, clears its reward mark when asked, and plays.
  static void PlayGetFreeRewardVideo(const std::string& lockKey, bool clearUnlocked);
  static const std::string& s_lastWatchGetFreeLockKey();
  // Whether the library reported the reward since the key was last played.
  static bool IsGetFreeUnlocked(const std::string& lockKey);
  // A play whose close has not been handled yet.
  static bool IsRewardVideoInFlight();
  static bool IsInterstitialReady();
  static void ShowInterstitial();
  static bool IsAdsVisible();
  // Action 12 with "size,x,y,0,0,adId,0,0".
  static void ShowAds(const std::string& adId, char size, int x, int y);
  static void HideAds();
  static void RemoveAds();

  // ---- notifications and device queries ----
  static void ClearAllLocalNotifications();
  static void AddCommonLocalNotifications(const std::string& morrowMsg, const std::string& day357Msg,
                                          const std::string& day468Msg);
  static void AddLocalNotification(const std::string& notifiText, float waitSecond, bool clearAllNotifi,
                                   const std::string& soundFileName);
  static std::string getRandomString(const std::string& text);
  static std::string GetDeviceUID();
  static std::string GetChannelName();
  static std::string GetTrellisBIStyleDeviceType();
  static std::string GetDeviceOSFullname();
  static bool IsNetworkAvailable();
  static bool IsWifiNetworkAvailable();
  static void SetVarnikNativeAndroidVersion(int version);
  static void OpenURL(const std::string& url, bool openInApp);
  static bool IsIPhone() { return false; }
  static void PlayUIImpactFeedback(int /*type*/) {}
  static std::string GetCachesFolderPath(const std::string& folder);
  static std::string ReadStreamingAssetsFileAllText(const std::string& path);
  static const std::optional<std::string>& sChannelName();

  // ---- sharing ----
  static void SharePhoto(const std::string& imagePath, const std::string& description, const std::string& accountId);
};

// The phone around the game for this run: the native library stand-in and
// the facts it answers with.
class PlatformFacts : public foundation::SingletonTemplate<PlatformFacts> {
 public:
  PlatformFacts();
  device::NativeLibrary library;
  device::DeviceFacts& facts = library.facts;
  bool started = false;
};

// Process-wide state of the bridge, fresh for every run.
struct QPUtilsState : foundation::SingletonTemplate<QPUtilsState> {
  QPUtils::OnActionCallbackDelegate last_callback_delegate;
  std::string s_lastWatchGetFreeLockKey;
  std::map<std::string, bool> s_getFreeUnlockedMap;
  bool rewardVideoInFlight = false;
  std::uint64_t playSerial = 0;
  std::optional<std::string> sChannelName;
  std::map<std::string, std::vector<engine::Ref<engine::Component>>> broadcastReceivers;

  QPUtils::RewardVideoEvent OnGetFreeRewardVideoStart, OnGetFreeRewardVideoCallback, OnGetFreeRewardVideoClose;
  QPUtils::VoidEvent onInterstitialStart, onInterstitialStop, onInterstitialFail;
  QPUtils::IntEvent onAdsClick;
  QPUtils::VoidEvent OnParentControlShow, OnRateClickedCallback, OnGiftCodeSuccess, OnShowGDPRDialog;
  QPUtils::IntEvent OnOfferwallCallback;
  QPEvent<bool, const std::string&> OnShareResultCallback;
  QPUtils::VoidEvent OnFeedListStart, OnFeedListStop;
};
