/*
 * Turns game events into signed JSON documents and posts them, leaving undelivered ones to
 * GFBrokenNetworkLog, which calls back into the resend methods. An event runs through
 * TrackGFEvent, BuildDocument, Sign and Post, and the answer to Post decides whether the store
 * forgets, repeats or drops it. Init has to come before the first event, since it sets the app id
 * and key and makes the store read its saved text. Pause, resume and a one-second tick share
 * sessionStartTime, lastTickDate_ and the saved session index to close one session and open the
 * next.
 */
#include "platform/GlimmerfoldHelper.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Invoke.h"
#include "engine/Log.h"
#include "foundation/AbTest.h"
#include "foundation/CallRecord.h"
#include "foundation/GameManager.h"
#include "foundation/GameSetting.h"
#include "foundation/Settings.h"
#include "foundation/Singleton.h"
#include "foundation/ZuHelper.h"
#include "platform/AttributionEventHelper.h"
#include "platform/GFBrokenNetworkLog.h"
#include "platform/QPUtils.h"
#include "platform/ZuAdsManager.h"
#include "runtime/Crypto.h"
#include "runtime/NumberText.h"

namespace {

// The reference is asked for its object at each use, so inst() makes a new helper once the old one
// is gone.
struct Slot : foundation::SingletonTemplate<Slot> {
  engine::Ref<GlimmerfoldHelper> instance;
};

// Of these keys the install time is stored through GameSetting and the others in the engine's
// preferences. Changing the install key would make an existing installation count as new and send
// its install events again.
constexpr const char* kInstallKey = "_GF_INSTALL";
constexpr const char* kInstallTimeKey = "installTime";
constexpr const char* kSessionIndexKey = "SessionIndex";
constexpr const char* kSessionOverKey = "SessionOver";
constexpr const char* kDay1Key = "IsRecordDay1";
constexpr const char* kHour24Key = "IsRecordHour24";
constexpr std::size_t kTrackedKept = 10000;

// EnumName and ParseEnum both read this table, so a value added to it is known in both directions.
constexpr runtime::EnumNameTable<GlimmerfoldHelper::ADS_FAILED, 6> kAdsFailedNames{{
    {GlimmerfoldHelper::ADS_FAILED::None, "None"},
    {GlimmerfoldHelper::ADS_FAILED::NetworkNotReachable, "NetworkNotReachable"},
    {GlimmerfoldHelper::ADS_FAILED::NotReady, "NotReady"},
    {GlimmerfoldHelper::ADS_FAILED::UserCancel, "UserCancel"}, {GlimmerfoldHelper::ADS_FAILED::Timeout, "Timeout"},
    {GlimmerfoldHelper::ADS_FAILED::Cooldown, "Cooldown"}}};

// A whole number written bare; anything else is no number and becomes null.
nlohmann::ordered_json BareNumber(const std::string& text) {
  std::int64_t value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  const auto [end, ec] = std::from_chars(first, last, value);
  // All of the text has to be consumed: "12" gives 12, while "", "12a", "+5" and a number beyond
  // 64 bits give null.
  if (text.empty() || ec != std::errc() || end != last) return nullptr;
  return value;
}

bool Online() {
  return engine::Engine::HasCurrent() &&
         engine::Engine::Current().Reachability() != engine::Reachability::NotReachable;
}

// Trailing slashes are cut so that a host setting may be written with or without one: "host//"
// becomes "host".
std::string Host(const std::string& host) {
  std::string h = host;
  while (!h.empty() && h.back() == '/') h.pop_back();
  return h;
}

// The phrase is for the reader of the log; the store's StatusOf reads the three digits in front of
// it, so a status missing here, such as 418, is still classified correctly as "418 Unknown
// Status".
const char* ReasonPhrase(long status) {
  switch (status) {
    case 300: return "Multiple Choices";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "Unknown Status";
  }
}

}  // namespace

std::string EnumName(GlimmerfoldHelper::ADS_FAILED value) { return runtime::NameIn(kAdsFailedNames, value); }
template <>
std::optional<GlimmerfoldHelper::ADS_FAILED> ParseEnum(std::string_view text) {
  return runtime::ParseIn(kAdsFailedNames, text);
}

GlimmerfoldHelper* GlimmerfoldHelper::inst() {
  auto& slot = Slot::inst();
  if (auto* h = slot.instance.get()) return h;
  engine::Node* node = engine::Engine::Current().CreateNode(kObjectName);
  node->DontDestroyOnLoad();
  auto* h = node->AddComponent<GlimmerfoldHelper>();
  slot.instance = h->ref<GlimmerfoldHelper>();
  return h;
}

void GlimmerfoldHelper::Awake() {
  sessionStartTime = Now();
  // Starting from today's date keeps the first tick from being taken for a change of day.
  lastTickDate_ = sessionStartTime.Date();
}

runtime::DateTime GlimmerfoldHelper::Now() { return engine::Engine::Current().Clock().Now(); }

// Takes the local clock reading back to UTC before rounding down: with an offset of 480 minutes,
// 08:00:30 on 1 January 1970 is 28830 s less 28800 s, which gives 30. Without an engine the offset
// counts as 0.
std::int64_t GlimmerfoldHelper::ConvertToUnixTimestamp(const runtime::DateTime& local) {
  const int offset = engine::Engine::HasCurrent() ? engine::Engine::Current().Clock().utcOffsetMinutes : 0;
  const double seconds = local.SecondsSince(runtime::DateTime::UnixEpoch()) - offset * 60.0;
  return static_cast<std::int64_t>(std::floor(seconds));
}

std::int64_t GlimmerfoldHelper::UnixNowRounded() {
  const int offset = engine::Engine::Current().Clock().utcOffsetMinutes;
  const double seconds = Now().SecondsSince(runtime::DateTime::UnixEpoch()) - offset * 60.0;
  // Adding a half before the floor rounds to the nearest second: 30.4 gives 30 and 30.5 gives 31,
  // where ConvertToUnixTimestamp would give 30 for both.
  return static_cast<std::int64_t>(std::floor(seconds + 0.5));
}

std::string GlimmerfoldHelper::GetLevel() { return GameManager::inst()->GetLevelJison(); }

// ---- start-up ----

void GlimmerfoldHelper::Init(const std::string& appId, const std::string& appKey) {
  appId_ = appId;
  appKey_ = appKey;
  CallRecord::Add("GlimmerfoldHelper.Init(" + appId + ")");
  // The callbacks outlive this call inside the store, so they hold a reference that can be asked
  // whether the helper still exists, not a bare this.
  engine::Ref<GlimmerfoldHelper> self = ref<GlimmerfoldHelper>();
  // The store is started before any event is tracked: the first event saves at once, and that save
  // would overwrite the earlier run's documents if they had not been read yet.
  GFBrokenNetworkLog::Init(
      node(),
      [self](const std::string& json) {
        if (auto* h = self.get()) h->ResendTrackGFEvent(json);
      },
      [self](const std::string& body, const Headers& headers, std::uint64_t postId) {
        if (auto* h = self.get()) h->ResendTrackGFEvent(body, headers, postId);
      });

  auto& prefs = engine().Prefs();
  if (prefs.GetInt(kInstallKey, 0) == 0) {
    // RetentionCheck later measures the installation's age from this text.
    GameSetting::SetConfig(kInstallTimeKey, Now().ToString());
    // Comes before the first event because BuildDocument asks AbTest for the configuration
    // version.
    AbTest::InstallInit();
    // The flag is set before anything is sent, so a failed request does not make the next start
    // count as another install.
    prefs.SetInt(kInstallKey, 1);
    TrackGFEvent("install", {runtime::Box(QPUtils::GetTrellisBIStyleDeviceType()),
                             runtime::Box(QPUtils::GetDeviceOSFullname()), runtime::Box(std::int32_t{0}),
                             runtime::Box(TimeZoneName(engine().Clock().utcOffsetMinutes))});
    const device::DeviceFacts& facts = PlatformFacts::inst().facts;
    // These are eight values, v1 to v8 in the document; the last one joins three facts, for
    // example "4096|45|" and the processor type, to stay within that number.
    TrackGFEvent("deviceinfo",
                 {runtime::Box(facts.model), runtime::Box(facts.osText), runtime::Box(std::int32_t{facts.systemMemoryMb}),
                  runtime::Box(facts.graphicsDeviceName), runtime::Box(std::int32_t{facts.graphicsMemoryMb}),
                  runtime::Box(facts.graphicsDeviceType), runtime::Box(TextureFormatText(facts.supportedTextureFormats)),
                  runtime::Box(std::to_string(facts.maxTextureSize) + "|" + std::to_string(facts.graphicsShaderLevel) +
                               "|" + facts.processorType)});
    SendInstallRequest();
  } else {
    AbTest::LoginInit();
  }
  // A repeated Init would otherwise leave two timers running. The first tick comes after one
  // second.
  engine::CancelInvoke(*this, "OnTickBySecond");
  engine::InvokeRepeating(*this, "OnTickBySecond", 1.0, 1.0);
}

// The repeating timer reaches the tick by its name, so the text here and the two in Init have to
// stay the same.
bool GlimmerfoldHelper::OnMessage(std::string_view method, const std::string&) {
  if (method != "OnTickBySecond") return false;
  OnTickBySecond();
  return true;
}

void GlimmerfoldHelper::SendInstallRequest() {
  const device::DeviceFacts& facts = PlatformFacts::inst().facts;
  std::string osVersion = facts.osText;
  // Cuts out every "Android " with its blank, eight characters: "Android 13" becomes "13".
  for (std::size_t at; (at = osVersion.find("Android ")) != std::string::npos;) osVersion.erase(at, 8);
  // Every value is escaped, so that what is signed is exactly what is sent.
  const std::string pathAndQuery = std::string(kInstallPath) + PercentEncode(appId_) +
                                   "?id=" + PercentEncode(QPUtils::GetDeviceUID()) +
                                   "&network=" + PercentEncode(QPUtils::GetChannelName()) + "&country=CN" +
                                   "&deviceName=" + PercentEncode(QPUtils::GetTrellisBIStyleDeviceType()) +
                                   "&osName=android" + "&osVersion=" + PercentEncode(osVersion);
  const std::string url = Host(Settings::inst().installHost) + pathAndQuery;
  engine::Log::Info("Domestic Install Request URL : " + url);
  engine::HttpRequest request;
  request.method = "GET";
  request.url = url;
  // The signature covers path and query without the host, followed by the app key, so parameters
  // have to be complete and in their final order before this point.
  request.headers = {{"sign", Sign(pathAndQuery, appKey_)}};
  // The answer is only logged. This request does not pass through the store, so a failure is not
  // repeated.
  engine().Http().Send(std::move(request), [](const engine::WebRequest& web) {
    const std::string error = ErrorText(web);
    if (!error.empty()) {
      engine::Log::Info("GF Get Method Error is " + error);
    } else {
      engine::Log::Info("GF Get Method succeeds.");
    }
  });
}

// ---- events ----

void GlimmerfoldHelper::Track(const std::string& eventName, const std::vector<runtime::Box>& values) {
  if (!IsAlive()) {
    engine::Log::Warning("未正确初始化[GlimmerfoldHelper],请在游戏启动调用GlimmerfoldHelper.Init!此次操作将不做统计!");
    return;
  }
  // An event with too many values is dropped whole rather than cut short, and it leaves no entry
  // in tracked_.
  if (values.size() > kMaxValues) {
    engine::Log::Warning("Glimmerfold 统计参数不能超过8个!此次操作将不做统计!");
    return;
  }
  std::string line = eventName + "(";
  for (std::size_t i = 0; i < values.size(); ++i) line += (i ? "," : "") + values[i].ToString();
  // Trimming waits until 20000 lines are there and then removes the oldest 10000 in one go, so the
  // costly erase at the front happens rarely.
  if (tracked_.size() >= 2 * kTrackedKept) tracked_.erase(tracked_.begin(), tracked_.begin() + kTrackedKept);
  tracked_.push_back(line + ")");
  TrackGFEvent(eventName, values);
}

void GlimmerfoldHelper::TrackADS(const std::string& adName, std::int32_t action, std::int32_t placement,
                                 ADS_FAILED reason) {
  // Wi-Fi is asked first; the carrier text is for a network that is there without it.
  const char* network = QPUtils::IsWifiNetworkAvailable()  ? "ReachableViaLocalAreaNetwork"
                        : QPUtils::IsNetworkAvailable()    ? "ReachableViaCarrierDataNetwork"
                                                           : "NotReachable";
  // The values become v1 action, v2 origin id, v3 reason and v4 network; ADS_FAILED::None is sent
  // as an empty text, not as "None".
  Track(adName, {runtime::Box(action), runtime::Box(ZuAdsManager::GetOriginId(placement)),
                 runtime::Box(reason == ADS_FAILED::None ? std::string() : std::string(EnumName(reason))),
                 runtime::Box(network)});
}

std::string GlimmerfoldHelper::BuildDocument(const std::string& eventName, const std::vector<runtime::Box>& values) {
  // The ordered form keeps the keys in the sequence of these assignments, where plain
  // nlohmann::json would sort them.
  nlohmann::ordered_json event;
  event["action"] = eventName;
  event["level"] = BareNumber(GetLevel());
  event["time"] = std::to_string(UnixNowRounded());
  // Values are numbered from 1 and written as texts even when they are numbers, unlike level and
  // confVersion, which are bare numbers or null.
  for (std::size_t i = 0; i < values.size(); ++i) event["v" + std::to_string(i + 1)] = values[i].ToString();
  nlohmann::ordered_json doc;
  doc["app"] = appId_;
  doc["client"] = "Android";
  doc["uid"] = QPUtils::GetDeviceUID();
  doc["ver"] = kApplicationVersion;
  // Without a running test the version text is used: "1.2.3" becomes "1230" and then the number
  // 1230.
  doc["confVersion"] = BareNumber(AbTest::IsOn() ? AbTest::GetConfVersion() : VersionNumber(kApplicationVersion));
  doc["fbid"] = nullptr;
  doc["events"] = nlohmann::ordered_json::array();
  doc["events"].push_back(std::move(event));
  // The replace handler puts a replacement character where a text is not valid UTF-8; the default
  // handler would throw and lose the event.
  const std::string dumped = doc.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  // '+' only ever stands inside texts here; escaped, no document holds the store's separator.
  std::string text;
  text.reserve(dumped.size() + 16);
  for (char c : dumped) {
    if (c == '+') {
      // A JSON reader turns this escape back into a plus sign, so "1+1" arrives unchanged. It has
      // to be done before signing, because the signature covers the text as sent.
      text += "\\u002b";
    } else {
      text += c;
    }
  }
  return text;
}

// MD5 over the text directly followed by the key. A change of a single byte after signing, even in
// spacing, would no longer match.
std::string GlimmerfoldHelper::Sign(std::string_view text, std::string_view key) {
  std::string signed_;
  signed_.reserve(text.size() + key.size());
  signed_.append(text).append(key);
  return runtime::Md5Hex(signed_, false);
}

void GlimmerfoldHelper::TrackGFEvent(const std::string& eventName, const std::vector<runtime::Box>& values) {
  const std::string json = BuildDocument(eventName, values);
  if (Online()) {
    engine::Log::Info("<color=#00FF00>TRACK-GF-EVENT:</color> <color=#F020F0>" + eventName + "</color>\n" + json);
    // The document is entered in the store and saved before the request leaves, so an app that
    // ends while waiting for the answer still finds it at the next start.
    const std::uint64_t postId = GFBrokenNetworkLog::BeginPost(json, true);
    Post(json, {{"Content-Type", "application/json"}, {"sign", Sign(json, appKey_)}}, postId);
  } else {
    // Offline the document goes to the queue without a signature; ResendTrackGFEvent signs it when
    // it is sent. Its time field keeps the moment of the event.
    GFBrokenNetworkLog::AddNewLog(json);
    engine::Log::Info("<color=#00FF00>TRACK-GF-EVENT:</color> <color=#F020F0>网络异常不打GF</color>\n" + json);
  }
}

void GlimmerfoldHelper::ResendTrackGFEvent(const std::string& json) {
  engine::Log::Info("<color=#00FF00>RESEND-TRACK-GF-EVENT:</color>\n" + json);
  // The store's Update saves after its batch, so no write is needed for this one document.
  const std::uint64_t postId = GFBrokenNetworkLog::BeginPost(json, false);
  Post(json, {{"Content-Type", "application/json"}, {"sign", Sign(json, appKey_)}}, postId);
}

void GlimmerfoldHelper::ResendTrackGFEvent(const std::string& body, const Headers& headers, std::uint64_t postId) {
  engine::Log::Info("<color=#00FF00>RESENDFAILED-TRACK-GF-EVENT:</color>");
  // No BeginPost here: the post still has its entry under this id, and a second entry would save
  // and deliver the document twice.
  Post(body, headers, postId);
}

void GlimmerfoldHelper::Post(const std::string& body, const Headers& headers, std::uint64_t postId) {
  engine::HttpRequest request;
  request.method = "POST";
  request.url = Host(Settings::inst().trackingHost) + kEventPath;
  request.headers.assign(headers.begin(), headers.end());
  request.body = body;
  // The callback owns copies of what it needs and does not use this, so an answer that arrives
  // after the helper is gone still reaches the store.
  engine().Http().Send(std::move(request), [body, headers, postId](const engine::WebRequest& web) {
    const std::string error = ErrorText(web);
    if (error.empty()) {
      engine::Log::Info("GF request successed");
      GFBrokenNetworkLog::PostSucceeded(postId);
      return;
    }
    engine::Log::Info("GF error is :" + error);
    GFBrokenNetworkLog::AddNewLog(error, body, headers, postId);
  });
}

std::string GlimmerfoldHelper::ErrorText(const engine::WebRequest& request) {
  const long status = request.responseCode();
  // Only a 2xx answer delivers: a redirect that is not followed has not delivered either.
  if (status >= 100 && (status < 200 || status >= 300)) return std::to_string(status) + " " + ReasonPhrase(status);
  if (!request.error().empty()) return request.error();
  // No status and no error text means that no answer came; the text has no digits in front, so the
  // store treats it as passing.
  if (status == 0) return "Unknown Error";
  return "";
}

// ---- sessions ----

void GlimmerfoldHelper::SessionRecord(bool storeSessionOver) {
  const runtime::DateTime now = Now();
  if (storeSessionOver) {
    // The end time is stored even when the session is too short to be reported below, because the
    // next resume measures its gap from it.
    engine().Prefs().SetString(kSessionOverKey, std::to_string(ConvertToUnixTimestamp(now)));
  }
  const auto d = static_cast<std::int64_t>(std::floor(now.SecondsSince(sessionStartTime)));
  // A pause within the first second sends no record. The change of day passes false and reports
  // its session whatever the length.
  if (storeSessionOver && d < 1) return;
  TrackGFEvent("sessionRecord",
               {runtime::Box(std::to_string(d)), runtime::Box(engine().Prefs().GetInt(kSessionIndexKey, 0))});
}

void GlimmerfoldHelper::GF_OnApplicationPause(bool pause) {
  CallRecord::Add(std::string("GlimmerfoldHelper.GF_OnApplicationPause(") + (pause ? "True" : "False") + ")");
  auto& prefs = engine().Prefs();
  if (pause) {
    // Keeps OnTickBySecond quiet until the resume, so a change of day during the pause is not
    // counted there.
    paused_ = true;
    ZuHelper::SaveLocalData_AccumulativeTime();
    TrackGFEvent("background", {runtime::Box(Now().SecondsSince(sessionStartTime))});
    SessionRecord(true);
    return;
  }
  paused_ = false;
  ZuHelper::StartRecordTime();
  TrackGFEvent("login", {});
  RetentionCheck();
  // The new session starts here, after the events above and before the gap is measured against the
  // stored end.
  sessionStartTime = Now();
  // Without this a resume on a later day would be followed by a tick that sees a new date and
  // closes the session just started.
  lastTickDate_ = sessionStartTime.Date();
  const std::int64_t t = ConvertToUnixTimestamp(sessionStartTime);
  std::int64_t o = 0;
  // A missing or unreadable end time counts as 0, which makes the gap very large and so starts a
  // new session index.
  if (!runtime::TryParseInt64(prefs.GetString(kSessionOverKey, "0"), o)) o = 0;
  const std::int64_t gap = t - o;
  // A short interruption keeps the session index. A negative gap means the clock was set back, and
  // that counts as a new session too.
  if (gap < 0 || gap > SESSION_INTERUPTION_THRESHOLD) {
    prefs.SetInt(kSessionIndexKey, prefs.GetInt(kSessionIndexKey, 0) + 1);
  }
}

void GlimmerfoldHelper::OnTickBySecond() {
  // A phone in the background runs no frames; the resume starts the next session itself.
  if (paused_) return;
  const runtime::DateTime now = Now();
  const runtime::DateTime today = now.Date();
  // Once per local date, however the ticks fall around midnight.
  if (today > lastTickDate_) {
    lastTickDate_ = today;
    TrackGFEvent("background", {runtime::Box(now.SecondsSince(sessionStartTime))});
    // Closes the old session with its own start and index, so both are changed only after this: a
    // session begun at 23:50:00 and ended by a tick at 00:00:00.6 reports 600 s.
    SessionRecord(false);
    TrackGFEvent("login", {});
    RetentionCheck();
    sessionStartTime = now;
    auto& prefs = engine().Prefs();
    prefs.SetInt(kSessionIndexKey, prefs.GetInt(kSessionIndexKey, 0) + 1);
  }
}

void GlimmerfoldHelper::RetentionCheck() {
  const std::string channel = QPUtils::GetChannelName();
  // Other channels return before any flag is set, so nothing is marked as reported for them.
  if (channel != "PK_TOUTIAO" && channel != "PK_TAPTAP" && channel != "PK_TOUTIAO_EXT") return;
  const runtime::DateTime now = Now();
  // With no stored install time the present moment stands in, which makes the age about zero.
  const std::string installText = GameSetting::GetConfig(kInstallTimeKey, now.ToString());
  const auto installed = runtime::DateTime::Parse(installText);
  if (!installed) {
    engine::Log::Warning("installTime <" + installText + "> is no date-time; retention not checked");
    return;
  }
  const double age = now.SecondsSince(*installed);
  auto& prefs = engine().Prefs();
  if (prefs.GetInt(kDay1Key, 0) == 0 && age >= gapday1Time) {
    // Each of the two flags is set before its event is sent, so either event is reported at most
    // once per installation; the two ages are tested independently.
    prefs.SetInt(kDay1Key, 1);
    AttributionEventHelper::TrackEvent("day1_retention");
  }
  if (prefs.GetInt(kHour24Key, 0) == 0 && age >= gaphour24Time) {
    prefs.SetInt(kHour24Key, 1);
    AttributionEventHelper::TrackEvent("day1_retention_24h");
  }
}

// ---- texts ----

std::string GlimmerfoldHelper::VersionNumber(const std::string& version) {
  // Drops the dots and fills up with zeros at the end to at least four digits: "1.2" gives "1200"
  // and "1.10.2" gives "1102". Longer results are not cut, so "2.10.15" gives "21015".
  std::string digits;
  for (char c : version)
    if (c != '.') digits += c;
  while (digits.size() < 4) digits += '0';
  return digits;
}

std::string GlimmerfoldHelper::PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // Works byte by byte, so a character of several UTF-8 bytes gives several groups: a blank
  // becomes %20 and é becomes %C3%A9. The unsigned type keeps bytes above 127 from giving a
  // negative index into kHex.
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string GlimmerfoldHelper::TextureFormatText(std::vector<int> supported) {
  // Sorting and removing duplicates come first, because the run search below compares neighbours
  // and a repeated number would break a run.
  std::sort(supported.begin(), supported.end());
  supported.erase(std::unique(supported.begin(), supported.end()), supported.end());
  auto hex = [](long long v) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, 16);
    std::string s(buf, end);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return s;
  };
  std::string text;
  for (std::size_t i = 0; i < supported.size();) {
    std::size_t j = i + 1;
    while (j < supported.size() && supported[j] == supported[j - 1] + 1) ++j;
    if (!text.empty()) text += '|';
    text += hex(supported[i]);
    // The number after the dash is the length of the run, not its last value, and both are
    // hexadecimal: 10, 11, 12 and 34 give "A-3|22".
    if (j - i >= 2) text += "-" + hex(static_cast<long long>(j - i));
    i = j;
  }
  return text;
}

std::string GlimmerfoldHelper::TimeZoneName(int utcOffsetMinutes) {
  if (utcOffsetMinutes == 0) return "UTC";
  // The sign is taken off first, since dividing a negative offset would put a minus into both
  // parts: -210 gives "UTC-03:30" and 480 gives "UTC+08:00".
  const int total = utcOffsetMinutes < 0 ? -utcOffsetMinutes : utcOffsetMinutes;
  char buf[16];
  std::snprintf(buf, sizeof buf, "UTC%c%02d:%02d", utcOffsetMinutes < 0 ? '-' : '+', total / 60, total % 60);
  return buf;
}
