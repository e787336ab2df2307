/*
 * Answers numbered native calls from a set of facts and plays back the replies as engine messages.
 * Each call is recorded; void calls then go through Act, which changes facts, keeps lists or
 * starts a scripted ad, while string queries only read. Replies leave through Deliver, at once or
 * after a delay in engine time. ApplyScript sets the ad behaviour and some of the facts, so it has
 * to run before the calls it is meant to shape.
 */
#include "device/NativeLibrary.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/Engine.h"

namespace device {
namespace {

struct Outgoing {
  std::string object, method, text;
};

// Re-posted every frame until the engine time is due, then handed to the
// engine's message inbox (delivered at the start of the next frame).
void DeliverWhenDue(engine::Engine& eng, double due, Outgoing message) {
  if (eng.TimeDouble() >= due) {
    eng.SendMessage(std::move(message.object), std::move(message.method), std::move(message.text));
    return;
  }
  // The closure owns the message and must be mutable to move it on at the next attempt. The engine
  // is held by reference and must outlive the posted job.
  eng.Post([&eng, due, message = std::move(message)]() mutable { DeliverWhenDue(eng, due, std::move(message)); });
}

void Deliver(Outgoing message, double delaySeconds) {
  // Without a current engine there is no inbox, so the message is dropped silently.
  if (!engine::Engine::HasCurrent()) return;
  engine::Engine& eng = engine::Engine::Current();
  // A zero or negative delay skips the waiting loop and goes straight to the inbox.
  if (delaySeconds <= 0) {
    eng.SendMessage(std::move(message.object), std::move(message.method), std::move(message.text));
    return;
  }
  DeliverWhenDue(eng, eng.TimeDouble() + delaySeconds, std::move(message));
}

engine::Reachability CurrentReachability() {
  return engine::Engine::HasCurrent() ? engine::Engine::Current().Reachability()
                                      : engine::Reachability::NotReachable;
}

// The whole text must be a number: "12" passes, while "12a", "+5" and overflowing values fail. On
// "12a" the output already holds 12, so callers should go by the return value.
bool ParseInt(const std::string& text, long long& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool ParseNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// The return value says whether the word was recognised, and the output carries the switch itself.
// An unknown word leaves the output untouched.
bool ParseSwitch(const std::string& text, bool& out) {
  if (text == "1" || text == "true") return out = true, true;
  if (text == "0" || text == "false") return out = false, true;
  return false;
}

const char* Answer(bool yes) { return yes ? "Y" : "N"; }
const char* Ready(bool yes) { return yes ? "1" : "0"; }

}  // namespace

// Empty fields are kept, so "a||b" gives "a", "" and "b", and a trailing separator adds an empty
// last field.
std::vector<std::string> SplitKeepEmpty(const std::string& text, const std::string& separator) {
  std::vector<std::string> out;
  // An empty separator would match at the same place forever, so the text is returned whole.
  if (separator.empty()) {
    out.push_back(text);
    return out;
  }
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find(separator, from);
    if (at == std::string::npos) {
      out.push_back(text.substr(from));
      return out;
    }
    out.push_back(text.substr(from, at - from));
    from = at + separator.size();
  }
}

// Undoes SplitKeepEmpty when given the same separator, because empty fields keep their separators.
std::string JoinFields(const std::vector<std::string>& fields, const std::string& separator) {
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) out += separator;
    out += fields[i];
  }
  return out;
}

void NativeLibrary::Record(NativeCallKind kind, int action, int tag, const std::string& parameter,
                           const std::string& answer) {
  // At the limit the oldest call makes room, so the log holds the latest ones.
  if (calls_.size() >= kCallLimit) calls_.pop_front();
  calls_.push_back({kind, action, tag, parameter, answer});
}

void NativeLibrary::CallVoid(int action, const std::string& parameter) {
  // Recording comes before acting, so a call is in the log before its effects take place.
  Record(NativeCallKind::Void, action, 0, parameter, "");
  Act(action, parameter);
}

void NativeLibrary::CallVoidCallback(int action, int callbackTag, const std::string& parameter) {
  Record(NativeCallKind::VoidCallback, action, callbackTag, parameter, "");
  Act(action, parameter);
}

std::string NativeLibrary::CallRetString(int action, const std::string& parameter) {
  std::string answer;
  switch (action) {
    case 36: answer = Answer(facts.bannerVisible); break;
    // A video is ready only if the general switch is on and this lock key is not listed as missing
    // one.
    case 52: answer = Ready(facts.videoReady && !facts.videoNotReadyKeys.count(parameter)); break;
    case 64: answer = Answer(CurrentReachability() != engine::Reachability::NotReachable); break;
    case 104: answer = Answer(CurrentReachability() == engine::Reachability::ViaLocalAreaNetwork); break;
    case 105: answer = facts.deviceUid; break;
    case 106: answer = facts.osText; break;
    case 107: answer = facts.deviceType; break;
    case 112: answer = facts.androidId; break;
    case 118: answer = Ready(facts.interstitialReady); break;
    case 126: answer = facts.channelName; break;
    case 136: {
      long long wanted = 0;
      // With native version 2, "2" answers Y and "3" answers N. A parameter that is not a number
      // also answers N.
      answer = Answer(ParseInt(parameter, wanted) && facts.nativeVersion >= wanted);
      break;
    }
    default: break;  // an unknown query answers the empty text
  }
  // String queries are recorded last, because the entry includes the answer.
  Record(NativeCallKind::RetString, action, 0, parameter, answer);
  return answer;
}

void NativeLibrary::Act(int action, const std::string& parameter) {
  switch (action) {
    case 1: openedUrls_.push_back(parameter); break;
    case 12:
      facts.bannerVisible = true;
      lastBannerFields_ = parameter;
      break;
    case 13:
    case 35: facts.bannerVisible = false; break;
    case 16:
      // The quit reply is sent only when confirmQuit is set; otherwise the request has no effect
      // beyond its record.
      if (confirmQuit) ReportToBridge(0, "", 16);
      break;
    case 31: ShowInterstitial(); break;
    case 49: notifications_.clear(); break;
    case 50: AddNotification(parameter); break;
    case 51: PlayVideo(parameter); break;
    default: break;  // 8 (share), 137 (pending store transactions) and the rest: recorded only
  }
}

void NativeLibrary::PlayVideo(const std::string& lockKey) {
  if (!facts.videoReady || facts.videoNotReadyKeys.count(lockKey)) {
    ReportToBridge(0, lockKey, 55);  // nothing to show: closed at once, unrewarded
    return;
  }
  // Counted before the script is consulted, so a silent video also counts as played.
  ++videosPlayed_;
  if (videoScript == VideoScript::Silent) return;
  ReportToBridge(0, lockKey, 54);
  switch (videoScript) {
    case VideoScript::RewardThenClose:
      // The reward is queued ahead of the close, and both wait videoSeconds. The leading tag is 1
      // on a rewarded close and 0 on an unrewarded one.
      ReportToBridge(1, lockKey, 53, videoSeconds);
      ReportToBridge(1, lockKey, 55, videoSeconds);
      break;
    case VideoScript::CloseWithoutReward: ReportToBridge(0, lockKey, 55, videoSeconds); break;
    case VideoScript::RewardThenDuplicateClose:
      ReportToBridge(1, lockKey, 53, videoSeconds);
      ReportToBridge(1, lockKey, 55, videoSeconds);
      // The second close repeats the first exactly, which exercises a receiver that must not pay
      // out twice.
      ReportToBridge(1, lockKey, 55, videoSeconds);
      break;
    case VideoScript::StartOnly:
    case VideoScript::Silent: break;
  }
}

void NativeLibrary::ShowInterstitial() {
  // A failed interstitial sends only the failure report and is not counted as shown.
  if (!facts.interstitialReady || interstitialScript == InterstitialScript::Fail) {
    ReportToBridge(0, "", 121);
    return;
  }
  ++interstitialsShown_;
  if (interstitialScript == InterstitialScript::Silent) return;
  // The start goes out at once and the stop follows after interstitialSeconds.
  ReportToBridge(0, "", 119);
  ReportToBridge(0, "", 120, interstitialSeconds);
}

void NativeLibrary::AddNotification(const std::string& request) {
  // text|delay|clear|sound; the text itself may hold '|', so read from the right.
  LocalNotification n;
  std::vector<std::string> fields = SplitKeepEmpty(request, "|");
  // With fewer than four fields the whole request becomes the text, and the other values keep
  // their defaults.
  if (fields.size() < 4) {
    n.text = request;
    notifications_.push_back(std::move(n));
    return;
  }
  n.sound = fields.back();
  n.clearFirst = fields[fields.size() - 2] == "1";
  ParseInt(fields[fields.size() - 3], n.delaySeconds);
  // Dropping the last three fields leaves the pieces of the text. "a|b|60|1|ding" gives text
  // "a|b", delay 60, clearing on and sound "ding".
  fields.resize(fields.size() - 3);
  n.text = JoinFields(fields, "|");
  // Clearing comes before the push, so the new notification survives its own clear request.
  if (n.clearFirst) notifications_.clear();
  notifications_.push_back(std::move(n));
}

std::vector<std::string> NativeLibrary::DescribeNotifications() const {
  std::vector<std::string> lines;
  for (const auto& n : notifications_) {
    const long long s = n.delaySeconds;
    char when[64];
    // Splits the delay into days and clock time: 93784 seconds prints as "1d 02:03:04".
    std::snprintf(when, sizeof when, "%lldd %02lld:%02lld:%02lld", s / 86400, (s % 86400) / 3600, (s % 3600) / 60,
                  s % 60);
    lines.push_back("in " + std::to_string(s) + " s (" + when + "): " + n.text + " [sound " + n.sound + "]");
  }
  return lines;
}

// Returns copies, so the result stays valid when the log later drops old calls.
std::vector<NativeCall> NativeLibrary::CallsOf(int action) const {
  std::vector<NativeCall> out;
  for (const auto& c : calls_)
    if (c.action == action) out.push_back(c);
  return out;
}

// The parameters come as tag, value, action, which is also their order in the message text.
void NativeLibrary::ReportToBridge(int tag, const std::string& value, int action, double delaySeconds) {
  Deliver({kBridgeObject, kBridgeMethod,
           std::to_string(tag) + kBridgeSeparator + value + kBridgeSeparator + std::to_string(action)},
          delaySeconds);
}

// Store messages put the two numbers first and the product id last, and go out without delay.
void NativeLibrary::ReportToStore(int code, int result, const std::string& productId) {
  Deliver({kStoreObject, kStoreMethod,
           std::to_string(code) + kStoreSeparator + std::to_string(result) + kStoreSeparator + productId},
          0);
}

void NativeLibrary::ReportAdRevenue(const std::vector<std::string>& fields) {
  Deliver({kAdTrackerObject, kAdEventMethod, JoinFields(fields, kAdTrackerSeparator)}, 0);
}

void NativeLibrary::ReportAdRevenueIpu(const std::vector<std::string>& fields) {
  Deliver({kAdTrackerObject, kAdIpuEventMethod, JoinFields(fields, kAdTrackerSeparator)}, 0);
}

void NativeLibrary::SendRaw(const std::string& object, const std::string& method, const std::string& text,
                            double delaySeconds) {
  Deliver({object, method, text}, delaySeconds);
}

bool NativeLibrary::SyncStore(const std::string& plistText, std::string& error) {
  namespace fs = std::filesystem;
  const fs::path file = fs::path(facts.persistentDataPath) / kStoreCopyFile;
  std::error_code ec;
  // The error code is not checked here, because a missing folder shows up as a failed open below.
  fs::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  // Flushing inside the condition reveals a write error that buffering would hide until after
  // success had been reported.
  if (!out || !out.write(plistText.data(), static_cast<std::streamsize>(plistText.size())) || !out.flush()) {
    error = "cannot write " + file.string();
    return false;
  }
  // The file is closed before the store message goes out, so its receiver finds the complete text.
  out.close();
  ReportToStore(12100, 0, "");
  return true;
}

// Entries apply from left to right, and a later one overrides an earlier one. The first bad entry
// stops the run, but those before it stay in force.
bool NativeLibrary::ApplyScript(const std::string& script, std::string& error) {
  if (script.empty()) return true;
  // "video=cancel,videoSeconds=3" makes two entries. A trailing comma makes an empty third one,
  // which is rejected for lacking '='.
  for (const std::string& entry : SplitKeepEmpty(script, ",")) {
    // Only the first '=' separates key from value, so a value may contain more of them.
    const std::size_t eq = entry.find('=');
    if (eq == std::string::npos) {
      error = "native script entry without '=': " + entry;
      return false;
    }
    const std::string key = entry.substr(0, eq);
    const std::string value = entry.substr(eq + 1);
    bool ok = true;
    if (key == "video") {
      if (value == "reward") videoScript = VideoScript::RewardThenClose;
      else if (value == "cancel") videoScript = VideoScript::CloseWithoutReward;
      else if (value == "duplicate") videoScript = VideoScript::RewardThenDuplicateClose;
      else if (value == "startonly") videoScript = VideoScript::StartOnly;
      else if (value == "silent") videoScript = VideoScript::Silent;
      else ok = false;
    } else if (key == "interstitial") {
      if (value == "show") interstitialScript = InterstitialScript::StartThenStop;
      else if (value == "fail") interstitialScript = InterstitialScript::Fail;
      else if (value == "silent") interstitialScript = InterstitialScript::Silent;
      else ok = false;
    } else if (key == "videoSeconds" || key == "interstitialSeconds") {
      // An ad that never ends would refuse every later tap.
      double seconds = 0;
      // The parser also accepts "inf" and "nan", so being a number is not enough and the range has
      // to be checked.
      ok = ParseNumber(value, seconds) && std::isfinite(seconds) && seconds >= 0 && seconds <= kMaxAdSeconds;
      // The key picks which duration is written. A rejected value leaves the previous duration in
      // place.
      if (ok) (key == "videoSeconds" ? videoSeconds : interstitialSeconds) = seconds;
    } else if (key == "videoReady") {
      ok = ParseSwitch(value, facts.videoReady);
    } else if (key == "interstitialReady") {
      ok = ParseSwitch(value, facts.interstitialReady);
    } else if (key == "confirmQuit") {
      ok = ParseSwitch(value, confirmQuit);
    } else if (key == "channel") {
      // Any text is accepted as a channel name, so this branch cannot fail.
      facts.channelName = value;
    } else if (key == "deviceId") {
      // The advertising id the phone reports (it also picks the install's test group).
      ok = !value.empty() && value.size() <= 64 &&
           std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isalnum(c) || c == '-'; });
      // Stored only after the length and character checks, so a bad id keeps the previous one.
      if (ok) facts.deviceUid = value;
    } else {
      error = "unknown native script key: " + key;
      return false;
    }
    // The value errors of the different keys meet here, so each report names both key and value,
    // and the two durations add their permitted range.
    if (!ok) {
      error = "bad value for native script key " + key + ": " + value;
      if (key == "videoSeconds" || key == "interstitialSeconds")
        error += " (seconds from 0 to " + std::to_string(static_cast<int>(kMaxAdSeconds)) + ")";
      return false;
    }
  }
  return true;
}

}  // namespace device
