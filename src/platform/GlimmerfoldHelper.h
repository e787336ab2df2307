#pragma once
// The tracking client (its own object, surviving scene loads): every event is
// one signed JSON document posted to the tracking service, or kept in the
// store of undelivered documents while there is no network. It also reports
// the install, the device, logins, background spells and session lengths.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Http.h"
#include "engine/Node.h"
#include "runtime/Box.h"
#include "runtime/DateTime.h"
#include "runtime/EnumNames.h"

class GlimmerfoldHelper : public engine::Component {
 public:
  enum class ADS_FAILED : std::int32_t {
    None = 0, NetworkNotReachable = 1, NotReady = 2, UserCancel = 3, Timeout = 4, Cooldown = 5
  };
  using Headers = std::map<std::string, std::string>;

  static constexpr const char* kObjectName = "__Glimmerfold__Helper__";
  static constexpr const char* kEventPath = "/track.do";
  static constexpr const char* kInstallPath = "/installs.do/glimmer/";
  static constexpr const char* kApplicationVersion = "1.1.9";
  static constexpr int SESSION_INTERUPTION_THRESHOLD = 60;
  static constexpr double gapday1Time = 21600;
  static constexpr double gaphour24Time = 86400;
  static constexpr std::size_t kMaxValues = 8;

  static GlimmerfoldHelper* inst();

  void Init(const std::string& appId, const std::string& appKey);
  void Track(const std::string& eventName, const std::vector<runtime::Box>& values);
  void TrackADS(const std::string& adName, std::int32_t action, std::int32_t placement, ADS_FAILED reason);
  void GF_OnApplicationPause(bool pause);
  void TrackGFEvent(const std::string& eventName, const std::vector<runtime::Box>& values);
  // The store's two re-send entries: a stored document with fresh headers,
  // and a failed request unchanged.
  void ResendTrackGFEvent(const std::string& json);
  void ResendTrackGFEvent(const std::string& body, const Headers& headers, std::uint64_t postId);
  // Whole seconds since 1970-01-01 00:00:00 UTC of a local date-time, rounded down.
  static std::int64_t ConvertToUnixTimestamp(const runtime::DateTime& local);
  std::string GetLevel();

  // The once-a-second tick.
  void OnTickBySecond();

  // Document building and signing, for the send path, tests and benchmarks.
  std::string BuildDocument(const std::string& eventName, const std::vector<runtime::Box>& values);
  // Lower-case hexadecimal MD5 of text followed by the key.
  static std::string Sign(std::string_view text, std::string_view key);
  // "1.1.9" gives 1190, "1.2" gives 1200.
  static std::string VersionNumber(const std::string& version);
  // RFC 3986 unreserved characters kept, every other byte as %XX.
  static std::string PercentEncode(std::string_view text);
  // Consecutive runs as "first[-length]" in upper-case hexadecimal, joined by "|".
  static std::string TextureFormatText(std::vector<int> supported);
  // "UTC" or "UTC+08:00": the name of the device's time zone.
  static std::string TimeZoneName(int utcOffsetMinutes);
  // The error text of a finished request ("400 Bad Request" for an error status).
  static std::string ErrorText(const engine::WebRequest& request);

  const std::string& AppID() const { return appId_; }
  runtime::DateTime sessionStartTime;

  // Events handed to the client, as "name(v1,v2,...)" (the newest ones).
  const std::vector<std::string>& tracked() const { return tracked_; }

  void Awake() override;
  bool OnMessage(std::string_view method, const std::string& argument) override;

 private:
  void SendInstallRequest();
  void Post(const std::string& body, const Headers& headers, std::uint64_t postId);
  void RetentionCheck();
  void SessionRecord(bool storeSessionOver);
  static runtime::DateTime Now();
  static std::int64_t UnixNowRounded();

  std::string appId_;
  std::string appKey_;  // signs requests; never logged or sent
  std::vector<std::string> tracked_;
  bool paused_ = false;  // between a pause report and the next resume
  runtime::DateTime lastTickDate_;
};

std::string EnumName(GlimmerfoldHelper::ADS_FAILED reason);
template <> std::optional<GlimmerfoldHelper::ADS_FAILED> ParseEnum(std::string_view text);
