/*
 * Bridges the game and the native library in both directions. Outgoing calls are an action number
 * with a text parameter; reports return as one text that Native_Callback splits, checks and hands
 * to HandleActionCallback, which raises events, adjusts the listener volume or updates the
 * rewarded-video state. Codes it does not know go to the last callback registered, and broadcast
 * reports go to components registered under a name. A rewarded video is tracked from
 * PlayGetFreeRewardVideo to its close report by an in-flight flag, a lock key and a serial number.
 * The rest builds parameters for ads, notifications, sharing and device queries, and reads files.
 */
#include "platform/QPUtils.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <sstream>

#include <unistd.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/CallRecord.h"
#include "platform/QPSound2D.h"
#include "platform/QPApplication.h"

namespace {

device::NativeLibrary& Library() { return PlatformFacts::inst().library; }
QPUtilsState& State() { return QPUtilsState::inst(); }

// A decimal integer that fills the whole text and fits 32 bits.
bool ParseInt32(const std::string& text, int& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  // "12x" stops at the x and is refused although out already holds 12, so callers have to test the
  // result before using the number. A value beyond 32 bits comes back as an error in ec.
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Native reports are outside input: quote them in logs only in part.
std::string Quote(const std::string& message) {
  constexpr std::size_t kMax = 200;
  if (message.size() <= kMax) return "<" + message + ">";
  // If byte 200 is the second byte of a two-byte character, the cut moves back to 199 and the
  // whole character is dropped.
  std::size_t cut = kMax;
  while (cut > 0 && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80) --cut;  // keep UTF-8 whole
  return "<" + message.substr(0, cut) + "...>";
}

void RestoreListener() {
  // The player's own mute outlasts a video or an interstitial: with it set, the volume stays where
  // it is.
  if (!QPSound2D::Mute()) QPSound2D::SetListenerVolume(1.0f);
}

std::string DefaultPersistentPath() {
  std::error_code ec;
  // The error_code form does not throw, so a system without a usable temporary folder falls
  // through to /tmp.
  std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
  if (ec) tmp = "/tmp";
  // Per user: one folder for all users would mix their files. The executable sets its own.
  return (tmp / ("ashgrove-" + std::to_string(::getuid())) / "persistent").string();
}

}  // namespace

PlatformFacts::PlatformFacts() {
  facts.persistentDataPath = DefaultPersistentPath();
  facts.streamingAssetsPath = std::string(ASHGROVE_CONTENT_DIR) + "/StreamingAssets";
}

// ---- the bridge ----

void QPUtils::Start() {
  PlatformFacts::inst().started = true;
  CallRecord::Add("QPUtils.Start");
  CheckIapPurchaseFinish();
}

bool QPUtils::IsStarted() { return PlatformFacts::inst().started; }

void QPUtils::CheckIapPurchaseFinish() { CallAction_Void(ACTION_VOID_CHECK_IAP_PURCHASE_FINISH, ""); }

void QPUtils::CallAction_Void(int action, const std::string& param) {
  CallRecord::Add("native(" + std::to_string(action) + "," + param + ")");
  Library().CallVoid(action, param);
}

std::string QPUtils::CallAction_Retstr(int action, const std::string& param) {
  return Library().CallRetString(action, param);
}

void QPUtils::CallAction_Void_Callback(int action, int callbackTag, const std::string& param,
                                       OnActionCallbackDelegate callback) {
  // There is one slot, so a newer call replaces the callback of an earlier one still waiting. It
  // is filled before the library call so that a reply arriving during that call already finds it.
  State().last_callback_delegate = std::move(callback);
  CallRecord::Add("native(" + std::to_string(action) + "," + param + ")");
  Library().CallVoidCallback(action, callbackTag, param);
}

void QPUtils::Native_Callback(const std::string& message) {
  // A report is tag, value and action, in that order. Empty fields are kept, so an empty value
  // still gives three; a separator inside the value gives more, and the report is dropped.
  const std::vector<std::string> fields = device::SplitKeepEmpty(message, ACTION_MESSAGE_SEPARATOR);
  if (fields.size() != 3) {
    engine::Log::Warning("Native_Callback: a report needs 3 fields, got " + std::to_string(fields.size()) +
                         "; ignored " + Quote(message));
    return;
  }
  int tag = 0;
  int action = 0;
  if (!ParseInt32(fields[0], tag) || !ParseInt32(fields[2], action)) {
    engine::Log::Warning("Native_Callback: tag or action is not a decimal integer; ignored " + Quote(message));
    return;
  }
  const std::string& value = fields[1];
  if (action == _ACTION_BACK_WITH_NOTIFICATION) {
    // Only the first comma splits: "Refresh,a,b" broadcasts Refresh with the parameter "a,b".
    const std::size_t comma = value.find(',');
    if (comma == std::string::npos) {
      engine::Log::Warning("Native_Callback: a broadcast report needs \"name,param\"; ignored " + Quote(message));
      return;
    }
    Broadcast(value.substr(0, comma), value.substr(comma + 1));
    return;
  }
  // The fallback sees only codes the switch does not know. It is not matched to the tag it was
  // registered with, so the callback has to look at the tag it receives.
  if (!HandleActionCallback(tag, value, action)) {
    // Copied first: the callback may make a new callback call that replaces the slot.
    const OnActionCallbackDelegate fallback = State().last_callback_delegate;
    if (fallback) fallback(tag, value);
  }
}

bool QPUtils::HandleActionCallback(int tag, const std::string& value, int action) {
  // True means the report is dealt with, including reports that were logged and ignored; false is
  // kept for unknown codes and sends the report to the fallback callback.
  QPUtilsState& s = State();
  switch (action) {
    case ACTION_VOID_CONFIRM_QUIT:
      if (engine::Engine::HasCurrent()) engine::Engine::Current().Quit();
      return true;
    case _ACTION_VOID_CALLBACK_REWARD_VIDEO_REWARD:
    case _ACTION_VOID_CALLBACK_REWARD_VIDEO_START:
    case _ACTION_VOID_CALLBACK_REWARD_VIDEO_STOP: {
      // Reports outside a play (a duplicated or late close above all) must not pay twice.
      if (!s.rewardVideoInFlight) {
        engine::Log::Warning("Native_Callback: video report " + std::to_string(action) +
                             " with no video playing; ignored");
        return true;
      }
      // Taken as a copy because a handler may start another video, which overwrites the stored key
      // while this report is still being processed.
      const std::string key = s.s_lastWatchGetFreeLockKey;
      if (action == _ACTION_VOID_CALLBACK_REWARD_VIDEO_REWARD) {
        // Set before the event, so a handler that asks IsGetFreeUnlocked already gets true.
        s.s_getFreeUnlockedMap[key] = true;
        s.OnGetFreeRewardVideoCallback.Invoke(key, tag);
      } else if (action == _ACTION_VOID_CALLBACK_REWARD_VIDEO_START) {
        QPSound2D::SetListenerVolume(0.0f);
        s.OnGetFreeRewardVideoStart.Invoke(key, tag);
      } else {
        RestoreListener();
        // If a play with serial 4 closes and a handler starts another, the serial becomes 5 and
        // the cleanup below is skipped, leaving the new play in flight. Otherwise the flag falls,
        // so a repeated close is ignored, and the unlock ends once the close handlers have run.
        const std::uint64_t serial = s.playSerial;
        s.OnGetFreeRewardVideoClose.Invoke(key, tag);
        // The close ends the play, unless a handler has started the next one.
        if (s.playSerial == serial) {
          s.rewardVideoInFlight = false;
          s.s_getFreeUnlockedMap[key] = false;
        }
      }
      return true;
    }
    case _ACTION_VOID_CALLBACK_MOREGAME_SHOW:
    case _ACTION_VOID_CALLBACK_MOREGAME_CLOSE:
    case _ACTION_VOID_CALLBACK_MOREGAME_SELECTED:
      // The enum value is the distance from the show code, so the three codes must stay
      // consecutive in the order show, close, selected. Without an application object the report
      // is consumed silently.
      if (QPApplication* app = QPApplication::AppInstance())
        app->OnMoreGameEvent(static_cast<QPApplication::MoreGameEvent>(action - _ACTION_VOID_CALLBACK_MOREGAME_SHOW));
      return true;
    // Accepted without effect, which also keeps these clicks away from the fallback callback.
    case _ACTION_VOID_CALLBACK_MOREGAME_BUTTON_CLICKED:
    case _ACTION_VOID_CALLBACK_MOREGAME_DIALOG_CLICKED: return true;
    case _ACTION_VOID_CALLBACK_PARENTCONTROL_SHOW: s.OnParentControlShow.Invoke(); return true;
    case _ACTION_VOID_CALLBACK_RATE_CLICKED: s.OnRateClickedCallback.Invoke(); return true;
    case _ACTION_VOID_CALLBACK_OFFERWALL: s.OnOfferwallCallback.Invoke(tag); return true;
    case _ACTION_VOID_CALLBACK_PAUSE_SOUND: QPSound2D::SetListenerVolume(0.0f); return true;
    case _ACTION_VOID_CALLBACK_RESUME_SOUND: RestoreListener(); return true;
    case _ACTION_VOID_CALLBACK_GIFT_CODE_SUCCESS: s.OnGiftCodeSuccess.Invoke(); return true;
    case _ACTION_VOID_CALLBACK_INTERSTITIAL_START:
      // The sound goes off before the handlers run and, in the stop case, comes back before them,
      // so a handler that sets the volume itself has the last word.
      QPSound2D::SetListenerVolume(0.0f);
      s.onInterstitialStart.Invoke();
      return true;
    case _ACTION_VOID_CALLBACK_INTERSTITIAL_STOP:
      RestoreListener();
      s.onInterstitialStop.Invoke();
      return true;
    case _ACTION_VOID_CALLBACK_INTERSTITIAL_FAIL: s.onInterstitialFail.Invoke(); return true;
    case _ACTION_VOID_CALLBACK_ADS_CLICK: {
      int kind = 0;
      if (!ParseInt32(value, kind)) {
        engine::Log::Warning("Native_Callback: ad click kind is not a decimal integer; ignored " + Quote(value));
        // Still counted as handled: the malformed click is dropped here and does not reach the
        // fallback callback.
        return true;
      }
      s.onAdsClick.Invoke(kind);
      return true;
    }
    case _ACTION_VOID_CALLBACK_SHOW_GDPR_DIALOG: s.OnShowGDPRDialog.Invoke(); return true;
    // The tag carries the outcome here: 1 is success and other numbers are failure, with the value
    // passed on as text.
    case ACTION_VOID_CALLBACK_SHARE_RESULT: s.OnShareResultCallback.Invoke(tag == 1, value); return true;
    case _ACTION_VOID_CALLBACK_FEEDLIST_START: s.OnFeedListStart.Invoke(); return true;
    case _ACTION_VOID_CALLBACK_FEEDLIST_STOP: s.OnFeedListStop.Invoke(); return true;
    default: return false;
  }
}

void QPUtils::Broadcast(const std::string& funcName) { Broadcast(funcName, ""); }

void QPUtils::Broadcast(const std::string& funcName, const std::string& param) {
  auto& receivers = State().broadcastReceivers;
  auto it = receivers.find(funcName);
  if (it == receivers.end()) {
    // A name from outside never reaches an operation that did not ask for it.
    engine::Log::Warning("QPUtils.Broadcast: no receiver registered for " + Quote(funcName) + "; dropped");
    return;
  }
  // Copied because a receiver may add or remove registrations while it runs, which would upset a
  // loop over the live list.
  const auto targets = it->second;
  for (const auto& ref : targets)
    if (engine::Component* c = ref.get(); c && c->isActiveAndEnabled())
      engine::Engine::Guard("broadcast", [&] { c->OnMessage(funcName, param); });
}

void QPUtils::AddBroadcastReceiver(const std::string& funcName, engine::Component* receiver) {
  if (!receiver) return;
  // Registering twice under one name keeps a single entry, so a receiver is not called twice for
  // one broadcast. The same component may register under several names.
  auto& list = State().broadcastReceivers[funcName];
  for (const auto& r : list)
    if (r.get() == receiver) return;
  list.push_back(receiver->ref<engine::Component>());
}

void QPUtils::RemoveBroadcastReceiver(const std::string& funcName, engine::Component* receiver) {
  auto& receivers = State().broadcastReceivers;
  auto it = receivers.find(funcName);
  if (it == receivers.end()) return;
  auto& list = it->second;
  // References that have gone null are swept out along the way. When the list empties, the name
  // itself goes, and later broadcasts of it are logged as having no receiver.
  std::erase_if(list, [receiver](const engine::Ref<engine::Component>& r) { return !r || r.get() == receiver; });
  if (list.empty()) receivers.erase(it);
}

QPUtils::RewardVideoEvent& QPUtils::OnGetFreeRewardVideoStart() { return State().OnGetFreeRewardVideoStart; }
QPUtils::RewardVideoEvent& QPUtils::OnGetFreeRewardVideoCallback() { return State().OnGetFreeRewardVideoCallback; }
QPUtils::RewardVideoEvent& QPUtils::OnGetFreeRewardVideoClose() { return State().OnGetFreeRewardVideoClose; }
QPUtils::VoidEvent& QPUtils::onInterstitialStart() { return State().onInterstitialStart; }
QPUtils::VoidEvent& QPUtils::onInterstitialStop() { return State().onInterstitialStop; }
QPUtils::VoidEvent& QPUtils::onInterstitialFail() { return State().onInterstitialFail; }
QPUtils::IntEvent& QPUtils::onAdsClick() { return State().onAdsClick; }
QPUtils::VoidEvent& QPUtils::OnParentControlShow() { return State().OnParentControlShow; }
QPUtils::VoidEvent& QPUtils::OnRateClickedCallback() { return State().OnRateClickedCallback; }
QPUtils::IntEvent& QPUtils::OnOfferwallCallback() { return State().OnOfferwallCallback; }
QPUtils::VoidEvent& QPUtils::OnGiftCodeSuccess() { return State().OnGiftCodeSuccess; }
QPUtils::VoidEvent& QPUtils::OnShowGDPRDialog() { return State().OnShowGDPRDialog; }
QPEvent<bool, const std::string&>& QPUtils::OnShareResultCallback() { return State().OnShareResultCallback; }
QPUtils::VoidEvent& QPUtils::OnFeedListStart() { return State().OnFeedListStart; }
QPUtils::VoidEvent& QPUtils::OnFeedListStop() { return State().OnFeedListStop; }

// ---- rewarded video, interstitial, banner ----

bool QPUtils::IsGetFreeRewardVideoReady(const std::string& lockKey) {
  return CallAction_Retstr(ACTION_RETSTR_REWARD_VIDEO_IS_READY, lockKey) == "1";
}

void QPUtils::PlayGetFreeRewardVideo(const std::string& lockKey, bool clearUnlocked) {
  QPUtilsState& s = State();
  // Key, flag and serial are set before the native call, so a report arriving during that call is
  // matched to this play. With clearUnlocked false, an unlock already granted for the key stays in
  // force.
  s.s_lastWatchGetFreeLockKey = lockKey;
  if (clearUnlocked) s.s_getFreeUnlockedMap[lockKey] = false;
  s.rewardVideoInFlight = true;
  ++s.playSerial;
  CallAction_Void(ACTION_VOID_REWARD_VIDEO_PLAY, lockKey);
}

const std::string& QPUtils::s_lastWatchGetFreeLockKey() { return State().s_lastWatchGetFreeLockKey; }

bool QPUtils::IsGetFreeUnlocked(const std::string& lockKey) {
  const auto& map = State().s_getFreeUnlockedMap;
  // Looks up without inserting: a key never played reads as locked and leaves no entry behind.
  auto it = map.find(lockKey);
  return it != map.end() && it->second;
}

bool QPUtils::IsRewardVideoInFlight() { return State().rewardVideoInFlight; }

bool QPUtils::IsInterstitialReady() { return CallAction_Retstr(ACTION_RETSTR_INTERSTITIAL_READY, "") == "1"; }

void QPUtils::ShowInterstitial() { CallAction_Void(ACTION_VOID_SHOW_INTERSTITIAL, ""); }

bool QPUtils::IsAdsVisible() { return CallAction_Retstr(_ACTION_RETSTR_ADS_VISIBLE, "") == ACTION_RESULT_YES; }

void QPUtils::ShowAds(const std::string& adId, char size, int x, int y) {
  // The native side gets eight comma-separated fields. Size 'b' at 0, 10 with the id "top" becomes
  // "b,0,10,0,0,top,0,0".
  std::string fields;
  fields += size;
  fields += "," + std::to_string(x) + "," + std::to_string(y) + ",0,0," + adId + ",0,0";
  CallAction_Void(_ACTION_VOID_SHOW_ADS, fields);
}

void QPUtils::HideAds() { CallAction_Void(_ACTION_VOID_HIDE_ADS, ""); }
void QPUtils::RemoveAds() { CallAction_Void(_ACTION_VOID_REMOVE_ADS, ""); }

// ---- notifications and device queries ----

void QPUtils::ClearAllLocalNotifications() {
  CallRecord::Add("QPUtils.ClearAllLocalNotifications");
  CallAction_Void(_ACTION_VOID_LOCAL_NOTIFI_CLEARALL, "");
}

void QPUtils::AddCommonLocalNotifications(const std::string& morrowMsg, const std::string& day357Msg,
                                          const std::string& day468Msg) {
  CallRecord::Add("QPUtils.AddCommonLocalNotifications(" + morrowMsg + "|" + day357Msg + "|" + day468Msg + ")");
  if (!engine::Engine::HasCurrent()) return;
  // Read once, so all seven delays are measured from the same moment.
  const runtime::DateTime now = engine::Engine::Current().Clock().Now();
  const int h = now.Hour();
  // Hours before 6 still count as the previous day, which moves the later reminders one day
  // forward. At 02:00 the day 2 message is due tomorrow at 12:00, 122400 s away; at 14:00 it is
  // due in two days at 12:00, 165600 s away.
  const bool early = h < 6;
  auto delayTo = [&now](int day, int hour) {
    // Counts from today's midnight, so the reminder lands on a fixed clock hour whatever the time
    // is now. Truncating drops the part of a second.
    const runtime::DateTime target = now.Date().AddDays(day).AddSeconds(hour * 3600.0);
    return std::trunc(target.SecondsSince(now));
  };
  auto add = [](const std::string& msg, double delay) {
    // The float keeps these delays exact: the longest is under 700000 s, far below the 2^24 up to
    // which a float holds every whole number. The wording is drawn anew for each reminder.
    AddLocalNotification(getRandomString(msg), static_cast<float>(delay), false, "notifi.mp3");
  };
  if (early) {
    // At 03:30 this means 22:00 the same day, 66600 s ahead.
    add(morrowMsg, delayTo(0, 22));
  } else if (h == 23) {
    // A plain 24 hours would land after 23:00 again, so the reminder is pulled back to 22:00: from
    // 23:30 that is 81000 s.
    add(morrowMsg, delayTo(1, 22));
  } else {
    add(morrowMsg, 86400.0);
  }
  for (int day : {2, 4, 6}) add(day357Msg, delayTo(early ? day - 1 : day, 12));
  for (int day : {3, 5, 7}) add(day468Msg, delayTo(early ? day - 1 : day, 18));
}

void QPUtils::AddLocalNotification(const std::string& notifiText, float waitSecond, bool clearAllNotifi,
                                   const std::string& soundFileName) {
  // Whole seconds; a delay that is not a positive number goes out as 0.
  const long long seconds = waitSecond > 0 && std::isfinite(waitSecond) ? static_cast<long long>(waitSecond) : 0;
  // The order is text, seconds, clear flag, sound. The text "Hi" in one day gives
  // "Hi|86400|0|notifi.mp3".
  CallAction_Void(_ACTION_VOID_LOCAL_NOTIFI_ADD,
                  notifiText + "|" + std::to_string(seconds) + "|" + (clearAllNotifi ? "1" : "0") + "|" + soundFileName);
}

std::string QPUtils::getRandomString(const std::string& text) {
  // One text may hold several wordings: "A|||B" gives A or B at random. Without an engine there is
  // no random source, and the first wording is used.
  const std::vector<std::string> parts = device::SplitKeepEmpty(text, "|||");
  if (parts.size() == 1 || !engine::Engine::HasCurrent()) return parts.front();
  const auto index = engine::Engine::Current().Random().Range(0, static_cast<std::int32_t>(parts.size()));
  return parts[static_cast<std::size_t>(index)];
}

std::string QPUtils::GetDeviceUID() {
  std::string id = CallAction_Retstr(ACTION_RETSTR_GET_IDFA_ORIGINAL, "");
  // The second identifier is asked for only when the first comes back empty; the result is empty
  // if both are.
  if (id.empty()) id = CallAction_Retstr(ACTION_RETSTR_GET_IDFV_ORIGINAL, "");
  return id;
}

std::string QPUtils::GetChannelName() {
  auto& cached = State().sChannelName;
  // An empty answer is cached too, so the native side is asked once per run whatever it replies.
  if (!cached) cached = CallAction_Retstr(_ACTION_RETSTR_GET_VARNIK_CHANNEL_NAME, "");
  return *cached;
}

const std::optional<std::string>& QPUtils::sChannelName() { return State().sChannelName; }

std::string QPUtils::GetTrellisBIStyleDeviceType() {
  return CallAction_Retstr(_ACTION_RETSTR_GET_TRELLISBI_STYLE_DEVICE, "");
}

std::string QPUtils::GetDeviceOSFullname() { return CallAction_Retstr(_ACTION_RETSTR_GET_DEVICE_OS_FULLNAME, ""); }

bool QPUtils::IsNetworkAvailable() {
  return CallAction_Retstr(_ACTION_RETSTR_CHECK_NETWORK_AVAILABLE, "") == ACTION_RESULT_YES;
}

bool QPUtils::IsWifiNetworkAvailable() {
  return CallAction_Retstr(_ACTION_RETSTR_CHECK_WIFI_AVAILABLE, "") == ACTION_RESULT_YES;
}

void QPUtils::SetVarnikNativeAndroidVersion(int version) {
  CallRecord::Add("QPUtils.SetVarnikNativeAndroidVersion(" + std::to_string(version) + ")");
  // The preference is written only on a yes. Any other answer leaves an earlier 1 in place.
  if (CallAction_Retstr(_ACTION_RETSTR_VARNIK_ANDROID_NATIVE_VERSION, std::to_string(version)) == ACTION_RESULT_YES &&
      engine::Engine::HasCurrent())
    engine::Engine::Current().Prefs().SetInt("IsNewVarnikAndroidNativeVersion", 1);
}

void QPUtils::OpenURL(const std::string& url, bool openInApp) {
  // The suffix marks opening inside the app: "u" becomes "u|||1", while an external open sends the
  // address unchanged.
  CallAction_Void(ACTION_VOID_OPENURL, openInApp ? url + "|||1" : url);
}

std::string QPUtils::GetCachesFolderPath(const std::string& folder) {
  const std::string path = PlatformFacts::inst().facts.persistentDataPath + "/" + folder;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    std::filesystem::create_directories(path, ec);
    // A failure is logged only. The path is returned all the same, so callers have to expect that
    // the folder may not exist.
    if (ec) engine::Log::Error("GetCachesFolderPath: cannot create " + path + ": " + ec.message());
  }
  return path;
}

std::string QPUtils::ReadStreamingAssetsFileAllText(const std::string& path) {
  const std::string joined = PlatformFacts::inst().facts.streamingAssetsPath + "/" + path;
  std::string text;
  if (joined.find("://") != std::string::npos) {
    // Packed assets come through the engine's web loader; wait at most 10 s.
    engine::HttpTransport* transport =
        engine::Engine::HasCurrent() ? engine::Engine::Current().Http().transport() : nullptr;
    if (!transport) return "";
    // Shared with the reply handler, so an answer arriving after the wait has ended still finds a
    // live promise, although this function has returned. The calling thread is blocked while it
    // waits.
    auto result = std::make_shared<std::promise<engine::HttpResult>>();
    std::future<engine::HttpResult> answer = result->get_future();
    transport->Send({"GET", joined, {}, {}}, [result](engine::HttpResult r) { result->set_value(std::move(r)); });
    if (answer.wait_for(std::chrono::seconds(10)) != std::future_status::ready) return "";
    engine::HttpResult r = answer.get();
    // A transport error or a status from 400 up gives an empty text, the same result as a timeout,
    // so callers cannot tell these from an empty file.
    if (!r.error.empty() || r.status >= 400) return "";
    text = std::move(r.body);
  } else {
    std::ifstream in(joined, std::ios::binary);
    if (!in) {
      engine::Log::Error("ReadStreamingAssetsFileAllText: cannot read " + joined);
      return "";
    }
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
  }
  // Searching backwards from position 0 tests the start of the text only, so the same three bytes
  // further in are left alone.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);  // a UTF-8 byte-order mark is not text
  return text;
}

// ---- sharing ----

void QPUtils::SharePhoto(const std::string& imagePath, const std::string& description, const std::string& accountId) {
  // The account comes first in the native text, unlike in the argument list: account, image path,
  // description.
  CallAction_Void(ACTION_VOID_UPLOAD_PHOTO_SOCIAL, accountId + "|" + imagePath + "|" + description);
}
