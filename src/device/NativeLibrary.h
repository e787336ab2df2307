#pragma once
// Stand-in for the phone's native library: answers every action code the
// game sends with the configured device facts, records each call, and sends
// its reports back as messages to named objects, delivered by the engine at
// the start of a frame, in the library's own wire formats.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "device/DeviceFacts.h"

namespace device {

enum class NativeCallKind { Void, RetString, VoidCallback };

struct NativeCall {
  NativeCallKind kind = NativeCallKind::Void;
  int action = 0;
  int callbackTag = 0;
  std::string parameter;
  std::string answer;  // queries only
};

// One scheduled reminder, as action 50 handed it over.
struct LocalNotification {
  std::string text;
  long long delaySeconds = 0;
  bool clearFirst = false;
  std::string sound;
};

// What a rewarded video does once the game plays it.
enum class VideoScript {
  RewardThenClose,         // start, reward, close (watched to the end)
  CloseWithoutReward,      // start, close (skipped)
  RewardThenDuplicateClose,  // start, reward, close, close again
  StartOnly,               // start, then nothing
  Silent,                  // no report at all
};

enum class InterstitialScript { StartThenStop, Fail, Silent };

class NativeLibrary {
 public:
  static constexpr const char* kBridgeObject = "_VKLibraryBridge_";
  static constexpr const char* kBridgeMethod = "Native_Callback";
  static constexpr const char* kBridgeSeparator = "#$#";
  static constexpr const char* kStoreObject = "__IAP_MANAGER__";
  static constexpr const char* kStoreMethod = "Iap_Native_Callback";
  static constexpr const char* kStoreSeparator = "##@##";
  static constexpr const char* kAdTrackerObject = "__PELKO_AD_TRACKER__";
  static constexpr const char* kAdEventMethod = "TrackPelkoAdEvent";
  static constexpr const char* kAdIpuEventMethod = "TrackPelkoAdIPUEvent";
  static constexpr const char* kAdTrackerSeparator = "###";
  // Where the library writes its synchronised copy of the product list.
  static constexpr const char* kStoreCopyFile = "store/productInfo.plist";

  // The three entry points of the library's bridge class.
  void CallVoid(int action, const std::string& parameter);
  std::string CallRetString(int action, const std::string& parameter);
  void CallVoidCallback(int action, int callbackTag, const std::string& parameter);

  DeviceFacts facts;
  VideoScript videoScript = VideoScript::RewardThenClose;
  double videoSeconds = 0;  // engine seconds from the start report to the reward and close
  InterstitialScript interstitialScript = InterstitialScript::StartThenStop;
  double interstitialSeconds = 0;
  bool confirmQuit = true;  // the quit confirmation (action 16) is accepted and reported back

  // Reports, sent as the library would; delay in engine seconds.
  void ReportToBridge(int tag, const std::string& value, int action, double delaySeconds = 0);
  void ReportToStore(int code, int result, const std::string& productId);
  void ReportAdRevenue(const std::vector<std::string>& fields);
  void ReportAdRevenueIpu(const std::vector<std::string>& fields);
  // Any text to any object, for malformed-message tests.
  void SendRaw(const std::string& object, const std::string& method, const std::string& text,
               double delaySeconds = 0);
  // Writes the store's copy of the product list, then reports the sync (12100).
  bool SyncStore(const std::string& plistText, std::string& error);

  // The longest an ad may play, in seconds.
  static constexpr double kMaxAdSeconds = 3600;
  // Settings in the form "key=value,key=value" (video=reward|cancel|duplicate|startonly|silent,
  // videoSeconds=S, interstitial=show|fail|silent, interstitialSeconds=S (S from 0 to 3600), videoReady=0|1,
  // interstitialReady=0|1, channel=NAME, confirmQuit=0|1); false with a reason on a bad entry.
  bool ApplyScript(const std::string& script, std::string& error);

  // What the game asked for.
  const std::deque<NativeCall>& calls() const { return calls_; }
  std::vector<NativeCall> CallsOf(int action) const;
  void ClearCalls() { calls_.clear(); }
  const std::vector<LocalNotification>& notifications() const { return notifications_; }
  // One line per pending reminder: "in <s> s (<d>d hh:mm:ss): <text> [sound <file>]".
  std::vector<std::string> DescribeNotifications() const;
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  const std::string& lastBannerFields() const { return lastBannerFields_; }
  int videosPlayed() const { return videosPlayed_; }
  int interstitialsShown() const { return interstitialsShown_; }

  // Keeps memory bounded on long runs: only the newest calls stay recorded.
  static constexpr std::size_t kCallLimit = 100000;

 private:
  void Record(NativeCallKind kind, int action, int tag, const std::string& parameter, const std::string& answer);
  void Act(int action, const std::string& parameter);
  void PlayVideo(const std::string& lockKey);
  void ShowInterstitial();
  void AddNotification(const std::string& request);

  std::deque<NativeCall> calls_;
  std::vector<LocalNotification> notifications_;
  std::vector<std::string> openedUrls_;
  std::string lastBannerFields_;
  int videosPlayed_ = 0;
  int interstitialsShown_ = 0;
};

// Splits at every separator, keeping empty fields ("a##b" with "#" gives a, "", b).
std::vector<std::string> SplitKeepEmpty(const std::string& text, const std::string& separator);
std::string JoinFields(const std::vector<std::string>& fields, const std::string& separator);

}  // namespace device
